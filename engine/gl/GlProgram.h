#pragma once

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine {

// Tells the driver no more shaders are coming for now: it may free what it keeps to compile
// them (with Mesa, the whole library of built-in functions, about 6 MiB). A later build
// still works; it only pays for that library again.
void releaseShaderCompiler();

// A linked shader program. Bodies are written once for OpenGL 3.3 core and
// OpenGL ES 3.0; only the first lines differ, added here.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (with the compiler's words in `error`) when it does not build.
    bool build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error);
    // Deletes the program; build() makes it again.
    void release();
    bool built() const { return program_ != 0; }
    void use() const;
    unsigned id() const { return program_; }

    int location(const char* name);
    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat3& v);
    void set(const char* name, const glm::mat4& v);

  private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
