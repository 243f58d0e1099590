/*
 * Builds shader programs on demand from two bodies and a key's define lines, and keeps each
 * result, failures included.
 */
#include "engine/gl/ShaderVariants.h"

namespace engine {

// The vertex body is kept as a pointer, so its text must outlive this object.
ShaderVariants::ShaderVariants(const char* vertexBody, std::string fragmentBody, Defines defines)
    : vertex_(vertexBody), fragment_(std::move(fragmentBody)), defines_(defines) {}

ShaderVariants::Variant& ShaderVariants::get(std::uint32_t key) {
    auto it = variants_.find(key);
    if (it != variants_.end()) return it->second;
    // Entered before the build, so a failed variant is found next time and not compiled again.
    Variant& v = variants_[key];
    const std::string defines = defines_(key);
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (program->build((defines + vertex_).c_str(), (defines + fragment_).c_str(), gles_, error))
        v.program = std::move(program);
    else
        error_ = std::move(error);
    return v;
}

size_t ShaderVariants::letGoOfUsedBefore(std::uint64_t mark) {
    return std::erase_if(variants_, [mark](const auto& kv) { return kv.second.used < mark; });
}

}  // namespace engine
