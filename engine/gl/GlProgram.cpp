/*
 * Compiles and links a shader program from two source bodies and sets its uniforms by name.
 * Building puts the version lines before each body and keeps only the linked program, not its
 * shaders. Setters find locations through a cache that is emptied on release, since locations
 * belong to one program. They write to whichever program is current, so use() has to come first.
 */
#include "engine/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

namespace {
// The version line must open the source, so bodies must not carry their own. ES fragment shaders
// have no default float precision, hence the extra lines.
std::string header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

// Returns 0 and fills the error on failure; on success the error is left as it was.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // One zeroed character extra keeps the text terminated even when the driver reports a log
    // length of 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            std::string(log.data());
    glDeleteShader(s);
    return 0;
}
}  // namespace

// Needs a current context. epoxy gives the version as ten times major plus minor, so 4.1 reads as
// 41.
void releaseShaderCompiler() {
    // Core contexts have it from 4.1 on, ES ones always.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 ||
        epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
        glReleaseShaderCompiler();
}

GlProgram::~GlProgram() {
    release();
}

// Can be called again without harm: the id is zeroed, which also makes built() false.
void GlProgram::release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    locations_.clear();
}

bool GlProgram::build(const char* vertexBody, const char* fragmentBody, bool gles,
                      std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, header(gles) + vertexBody, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, header(gles) + fragmentBody, error);
    if (!fs) {
        // The vertex shader already compiled and would otherwise outlive the failed build.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A shader still attached is only marked for deletion, and the driver keeps its compiled
    // form as long as the program lives; the linked program needs neither.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    return false;
}

void GlProgram::use() const {
    glUseProgram(program_);
}

// A name the program does not use gives -1, which is cached too; OpenGL ignores writes to location
// -1, so setting such a uniform does nothing.
int GlProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

// Samplers are set through this one as well, with the texture unit's number.
void GlProgram::set(const char* n, int v) {
    glUniform1i(location(n), v);
}
void GlProgram::set(const char* n, float v) {
    glUniform1f(location(n), v);
}
void GlProgram::set(const char* n, const glm::vec2& v) {
    glUniform2fv(location(n), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* n, const glm::vec3& v) {
    glUniform3fv(location(n), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* n, const glm::vec4& v) {
    glUniform4fv(location(n), 1, glm::value_ptr(v));
}
void GlProgram::set(const char* n, const glm::mat3& v) {
    // No transpose: glm stores matrices by column, as OpenGL expects.
    glUniformMatrix3fv(location(n), 1, GL_FALSE, glm::value_ptr(v));
}
void GlProgram::set(const char* n, const glm::mat4& v) {
    glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace engine
