#include "engine/gl/ShaderFeatures.h"

#include "engine/gl/PointLightSet.h"

namespace engine {

namespace {
enum Bit : std::uint32_t {
    kBlended = 1u << 0,
    kTextured = 1u << 1,
    kUnlit = 1u << 2,
    kShadows = 1u << 3,
    kFog = 1u << 4,
    kNightLook = 1u << 5,
    kNightVision = 1u << 6,
    kLamps = 1u << 7,  // any count of lamps, told by a uniform
};
constexpr int kCountShift = 8;  // or the exact count, fixed in the code
}  // namespace

std::uint32_t LitFeatures::key() const {
    std::uint32_t k = 0;
    if (blended) k |= kBlended;
    if (textured) k |= kTextured;
    if (unlit) k |= kUnlit;
    if (shadows) k |= kShadows;
    if (fog) k |= kFog;
    if (nightLook) k |= kNightLook;
    if (nightVision) k |= kNightVision;
    // Unlit surfaces take no lamp light at all. By day lamps are a gun's flash now and then:
    // one variant serves every count (a uniform bounds the loop), where one for each count
    // held the software renderer's compiled states for each. The night look's scenes are
    // lit by lamps all over, and there a loop of a fixed count (unrolled, its lamps read at
    // fixed places) costs each pixel less than one bounded by a uniform.
    if (!unlit && pointLights > 0)
        k |= nightLook ? static_cast<std::uint32_t>(pointLights) << kCountShift : kLamps;
    return k;
}

LitFeatures LitFeatures::fromKey(std::uint32_t k) {
    LitFeatures f;
    f.blended = (k & kBlended) != 0;
    f.textured = (k & kTextured) != 0;
    f.unlit = (k & kUnlit) != 0;
    f.shadows = (k & kShadows) != 0;
    f.fog = (k & kFog) != 0;
    f.nightLook = (k & kNightLook) != 0;
    f.nightVision = (k & kNightVision) != 0;
    f.pointLights = (k & kLamps) != 0 ? static_cast<std::uint8_t>(PointLightSet::kPerDraw)
                                      : static_cast<std::uint8_t>((k >> kCountShift) & 0xffu);
    f.lampsByUniform = (k & kLamps) != 0;
    return f;
}

std::string LitFeatures::defines(std::uint32_t key) {
    const LitFeatures f = fromKey(key);
    std::string d;
    if (!f.blended) d += "#define OPAQUE_ONLY\n";
    if (f.textured) d += "#define TEXTURED\n";
    if (f.unlit) d += "#define UNLIT\n";
    if (f.shadows) d += "#define SHADOWS\n";
    if (f.fog) d += "#define FOG\n";
    if (f.nightLook) d += "#define NIGHT_LOOK\n";
    d += nightVisionDefines(f.nightVision ? 1 : 0);
    d += "#define POINT_LIGHTS " + std::to_string(f.pointLights) + "\n";
    if (f.lampsByUniform) d += "#define LAMPS_BY_UNIFORM\n";
    return d;
}

std::string nightVisionDefines(std::uint32_t on) {
    return on ? "#define NIGHT_VISION\n" : "";
}

std::uint32_t skyKey(bool nightVision, bool night) {
    return (nightVision ? 1u : 0u) | (night ? 2u : 0u);
}

std::string skyDefines(std::uint32_t key) {
    return nightVisionDefines(key & 1u) + ((key & 2u) ? "#define NIGHT\n" : "");
}

}  // namespace engine
