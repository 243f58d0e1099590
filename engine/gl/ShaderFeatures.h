#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What the lit shader has to do for one draw; each combination is its own program variant.
struct LitFeatures {
    bool blended = false;  // see-through: nearly clear pixels are dropped
    bool textured = false;
    bool unlit = false;
    bool shadows = false;
    bool fog = false;
    bool nightLook = false;  // the brightness floor and the rim light of dark scenes
    bool nightVision = false;
    std::uint8_t pointLights = 0;  // at most PointLightSet::kPerDraw
    bool lampsByUniform = false;   // set by fromKey: the count comes from a uniform

    std::uint32_t key() const;
    // What the variant `key` can do: lamps told by a uniform come back as the most it takes.
    static LitFeatures fromKey(std::uint32_t key);
    // The `#define` lines the shader sources read.
    static std::string defines(std::uint32_t key);
};

// The sky's variants: bit 0 the night-vision view, bit 1 a night sky (moon and stars).
std::uint32_t skyKey(bool nightVision, bool night);
std::string skyDefines(std::uint32_t key);
// The effects' (particles, lines) only switch: 1 the night-vision view.
std::string nightVisionDefines(std::uint32_t on);

}  // namespace engine
