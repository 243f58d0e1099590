/*
 * Turns meshes and pictures in main memory into OpenGL objects and caches them by the address of
 * their source. A lookup compares the cached entry's weak reference and version with what it is
 * given, and uploads again into the same GL names when either differs. The free functions make
 * standalone textures that the caller must delete, and share the level upload with the cache. One
 * instance buffer serves every mesh: each vertex array points at it, so its contents can be
 * replaced before a draw without touching the meshes. All of it, destructor included, needs the
 * context current.
 */
#include "engine/gl/GlResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {

namespace {
// The picture and the levels below it into the texture now bound, as RGBA or one channel. The
// levels are made here rather than by the driver (see mipLevelsBelow).
void uploadLevels(int width, int height, const std::uint8_t* pixels,
                  const std::vector<MipLevel>& below, bool rgba) {
    const GLint internal = rgba ? GL_RGBA8 : GL_R8;
    const GLenum format = rgba ? GL_RGBA : GL_RED;
    // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
    // would be read as 8 bytes, which skews the picture and reads past its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    int level = 0;
    for (const MipLevel& m : below)
        glTexImage2D(GL_TEXTURE_2D, ++level, internal, m.width, m.height, 0, format,
                     GL_UNSIGNED_BYTE, m.pixels.data());
    // The last level given is declared the last there is: 0 without mipmaps, 2 for two levels
    // below. A mipmapping filter would otherwise expect a chain down to 1x1 and treat a shorter
    // one as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

// An empty list stands for no mipmaps, and uploadLevels then sends level 0 alone.
std::vector<MipLevel> levelsIf(bool mipmaps, int width, int height, int channels,
                               const std::uint8_t* pixels) {
    return mipmaps ? mipLevelsBelow(width, height, channels, pixels) : std::vector<MipLevel>{};
}
}  // namespace

unsigned uploadRgbaTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // uploadLevels and the parameter calls act on whatever is bound, so the bind comes first; the
    // texture is still bound on return.
    glBindTexture(GL_TEXTURE_2D, id);
    uploadLevels(width, height, rgba, levelsIf(mipmaps, width, height, 4, rgba), true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

unsigned uploadCoverageTexture(int width, int height, const std::uint8_t* coverage, bool mipmaps) {
    return uploadCoverageTexture(width, height, coverage,
                                 levelsIf(mipmaps, width, height, 1, coverage));
}

unsigned uploadCoverageTexture(int width, int height, const std::uint8_t* coverage,
                               const std::vector<MipLevel>& below) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    uploadLevels(width, height, coverage, below, false);
    // Sampling gives (1, 1, 1, red), so a stored 128 reads as white at about half alpha. The four
    // channels are set one by one because ES 3.0 has no combined swizzle parameter.
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, white[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, white[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, white[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, white[3]);
    // A mipmapping filter is chosen only when levels were passed in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    below.empty() ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

size_t textureBytes(int width, int height, int bytesPerPixel, bool mipmaps) {
    if (width <= 0 || height <= 0) return 0;
    size_t bytes = 0;
    // Each side halves, rounding down but never below 1, until both are 1. A 4x2 picture at 4
    // bytes per pixel gives 32 + 8 + 4 = 44 bytes.
    for (int w = width, h = height;; w = std::max(1, w / 2), h = std::max(1, h / 2)) {
        bytes +=
            static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(bytesPerPixel);
        if (!mipmaps || (w == 1 && h == 1)) break;
    }
    return bytes;
}

GlResources::GlResources() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = uploadRgbaTexture(1, 1, white, false);
    glGenBuffers(1, &instances_);
}

void GlResources::setInstances(const glm::mat4* models, size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Replaces the whole store, so the matrices of the previous call are gone for later draws,
    // while draws already issued keep theirs. The buffer's name stays the same, which keeps the
    // attribute pointers in the vertex arrays valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(glm::mat4)), models,
                 GL_STREAM_DRAW);
}

GlResources::~GlResources() {
    for (auto& [k, e] : meshes_) release(e.gpu);
    for (auto& [k, e] : textures_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &instances_);
}

void GlResources::release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    // Zeroed names make a second release harmless and make upload() generate new objects.
    gpu = {};
}

void describeVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // Each pointer call records the array buffer bound at that moment, so the vertex buffer must
    // be bound before this function is called.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

void GlResources::upload(const Mesh& mesh, GpuMesh& gpu) {
    // A changed mesh keeps its names and only has its data replaced.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    describeVertexAttributes();
    // The model matrix of each instance, four columns, one step per instance.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Column c starts 16 * c bytes into the matrix, so column 2 is attribute 6 at byte 32.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(sizeof(glm::vec4) * c));
        glVertexAttribDivisor(4 + c, 1);
    }
    // The index buffer binding belongs to the vertex array, so it is made while that is bound;
    // unbinding the array afterwards keeps later index buffer binds out of it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    gpu.vertexCount = static_cast<int>(mesh.vertices.size());
}

const GlResources::GpuMesh* GlResources::mesh(const MeshRef& mesh) {
    if (!mesh || mesh->vertices.empty()) return nullptr;
    // The map keeps its elements in place as it grows, so the returned pointer holds until
    // collect() erases the entry.
    auto& e = meshes_[mesh.get()];
    // A freed mesh whose address came back is a different mesh.
    if (e.source.lock() != mesh || e.version != mesh->version || !e.gpu.vao) {
        e.source = mesh;
        e.version = mesh->version;
        upload(*mesh, e.gpu);
    }
    return &e.gpu;
}

void GlResources::upload(const Texture& t, unsigned id) {
    glBindTexture(GL_TEXTURE_2D, id);
    const std::uint8_t* rgba = t.rgba.data();
    uploadLevels(t.width, t.height, rgba, mipLevelsBelow(t.width, t.height, 4, rgba), true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

namespace {
glm::vec4 meanOf(const Texture& texture) {
    std::array<double, 4> sum{};
    const size_t pixels = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height);
    for (size_t p = 0; p < pixels; ++p)
        for (size_t c = 0; c < 4; ++c) sum[c] += texture.rgba[p * 4 + c];
    // Brings the sums to 0..1: two pixels with red 255 and 0 give 255 / 510 = 0.5. The pixel count
    // must not be zero, which texture() checks beforehand.
    const double scale = 1.0 / (255.0 * static_cast<double>(pixels));
    return {sum[0] * scale, sum[1] * scale, sum[2] * scale, sum[3] * scale};
}
}  // namespace

unsigned GlResources::texture(const TextureRef& texture) {
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<size_t>(texture->width * texture->height * 4))
        return white_;
    auto& e = textures_[texture.get()];
    if (!e.id) glGenTextures(1, &e.id);
    if (e.source.lock() != texture || e.version != texture->version) {
        e.source = texture;
        e.version = texture->version;
        // The qualifier is needed because the member textureBytes() hides the free function.
        e.bytes = engine::textureBytes(texture->width, texture->height, 4, true);
        e.mean = meanOf(*texture);
        upload(*texture, e.id);
    }
    return e.id;
}

// Uploads nothing itself: after a version change it returns the old mean until texture() is called
// again.
glm::vec4 GlResources::meanColor(const TextureRef& texture) const {
    const auto it = textures_.find(texture.get());
    return it == textures_.end() ? glm::vec4(1.0f) : it->second.mean;
}

// Counts come from the last upload, not from the mesh as it is now; the shared instance buffer is
// left out.
size_t GlResources::meshBytes() const {
    size_t bytes = 0;
    for (const auto& [k, e] : meshes_)
        bytes += static_cast<size_t>(e.gpu.vertexCount) * sizeof(Vertex) +
                 static_cast<size_t>(e.gpu.indexCount) * sizeof(std::uint32_t);
    return bytes;
}

size_t GlResources::textureBytes() const {
    size_t bytes = 0;
    for (const auto& [k, e] : textures_) bytes += e.bytes;
    return bytes;
}

void GlResources::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            // Entries do not free their GL objects when destroyed, so release comes before erase,
            // which then yields the next entry to look at.
            release(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
