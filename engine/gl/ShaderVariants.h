#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/gl/GlProgram.h"

namespace engine {

// One shader source built as many programs, each with its own set of `#define` lines. The
// software rasterizer runs both sides of every branch for every pixel, so a feature that is
// off for a draw must be left out of its code, not skipped by a uniform. A variant is built
// the first time it is asked for: most runs use only a handful.
class ShaderVariants {
  public:
    // The `#define` lines (each ending in a newline) that make the variant `key`.
    using Defines = std::string (*)(std::uint32_t key);

    struct Variant {
        std::unique_ptr<GlProgram> program;  // null when it did not build
        std::uint64_t stamp = 0;             // what its caller last set on it (a pass number)
        std::uint64_t used = 0;              // when it last drew, in its caller's count; 0 never
    };

    ShaderVariants(const char* vertexBody, std::string fragmentBody, Defines defines);

    void setGles(bool gles) { gles_ = gles; }
    // The variant `key`, built now if it is new. A variant that fails to build stays failed
    // (its program null) and its compiler message is kept in lastError().
    Variant& get(std::uint32_t key);
    const std::string& lastError() const { return error_; }
    size_t built() const { return variants_.size(); }
    // Deletes every variant built so far; they are built again when next asked for.
    void clear() { variants_.clear(); }
    // Deletes the variants that last drew before `mark` (those that never drew among them) and
    // says how many went; they are built again when next asked for.
    size_t letGoOfUsedBefore(std::uint64_t mark);

  private:
    const char* vertex_;
    std::string fragment_;
    Defines defines_;
    bool gles_ = false;
    std::string error_;
    std::unordered_map<std::uint32_t, Variant> variants_;
};

}  // namespace engine
