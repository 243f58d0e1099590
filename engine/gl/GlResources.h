#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/MipChain.h"
#include "engine/render/Texture.h"

namespace engine {

// GPU copies of meshes and textures, made on first use and remade when the
// data's version changes. Entries whose data is gone are freed by collect().
class GlResources {
  public:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        int vertexCount = 0;
    };

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GpuMesh* mesh(const MeshRef& mesh);
    // The texture, or plain white when there is none.
    unsigned texture(const TextureRef& texture);
    unsigned whiteTexture() const { return white_; }
    // The mean of a texture's pixels (white for none), known once texture() has uploaded it.
    glm::vec4 meanColor(const TextureRef& texture) const;
    // Uploads the model matrices of one instanced draw; every mesh reads them at attributes 4..7.
    void setInstances(const glm::mat4* models, size_t count);
    // Drops GPU copies of meshes and textures nobody holds any more.
    void collect();

    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }
    // Bytes of the GPU copies held now (vertex and index buffers; pixels with their mipmaps).
    size_t meshBytes() const;
    size_t textureBytes() const;

  private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        std::uint32_t version = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> source;
        std::uint32_t version = 0;
        unsigned id = 0;
        size_t bytes = 0;
        glm::vec4 mean{1.0f};
    };
    void upload(const Mesh& mesh, GpuMesh& gpu);
    void upload(const Texture& texture, unsigned id);
    static void release(GpuMesh& gpu);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    unsigned white_ = 0;
    unsigned instances_ = 0;
};

// Describes the engine's Vertex (position, normal, uv, colour at attributes 0 to 3) to
// the vertex array and array buffer now bound; every vertex buffer shares this layout.
void describeVertexAttributes();

// Uploads RGBA8 pixels (rows bottom first) with mipmaps.
unsigned uploadRgbaTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps);
// Uploads one channel of coverage that samples as white with that alpha: a quarter of the
// memory of the same picture in RGBA.
unsigned uploadCoverageTexture(int width, int height, const std::uint8_t* coverage, bool mipmaps);
// The same with the levels below made already (mipLevelsBelow, say on a worker thread).
unsigned uploadCoverageTexture(int width, int height, const std::uint8_t* coverage,
                               const std::vector<MipLevel>& below);
// Bytes a texture of that size and bytes per pixel holds on the GPU, its mipmaps included.
size_t textureBytes(int width, int height, int bytesPerPixel, bool mipmaps);

}  // namespace engine
