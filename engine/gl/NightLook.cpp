/*
 * Puts the GLSL functions for dark scenes in front of a fragment body and sets the uniforms they
 * read; the define lines must come before that text, since its ifdefs choose between the effect
 * and a pass-through.
 */
#include "engine/gl/NightLook.h"

#include "engine/gl/GlProgram.h"
#include "engine/render/RenderSettings.h"

namespace engine::nightLook {

namespace {
// Both branches define both functions, so a body calls them without a switch of its own. Night
// vision lifts the dark most: luminance 0.1 becomes 1 - exp(-0.7), about 0.50, then 0.56, before
// grain of up to 0.08 either way.
const char* const kFunctions = R"(
#ifdef NIGHT_LOOK
uniform float uBrightnessFloor;  // lit colour never below albedo times this
uniform vec3 uRimColor;          // added on faces seen edge-on that do not face up

vec3 litAtNight(vec3 lit, vec3 albedo, vec3 n, vec3 toEye) {
    vec3 c = max(lit, albedo * uBrightnessFloor);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    return c + uRimColor * (edge * edge * edge) * (1.0 - abs(n.y));
}
#else
vec3 litAtNight(vec3 lit, vec3 albedo, vec3 n, vec3 toEye) { return lit; }
#endif

#ifdef NIGHT_VISION
uniform float uGrainSeed;

vec3 nightVision(vec3 c) {
    float l = dot(c, vec3(0.3, 0.59, 0.11));
    l = 1.0 - exp(-l * 7.0);
    float grain = fract(sin(dot(gl_FragCoord.xy + vec2(uGrainSeed, uGrainSeed * 0.37),
                                vec2(12.9898, 78.233))) * 43758.5453);
    l = 0.12 + 0.88 * l + (grain - 0.5) * 0.16;
    return vec3(0.3, 1.0, 0.4) * l;
}
#else
vec3 nightVision(vec3 c) { return c; }
#endif
)";
}  // namespace

bool needed(const RenderSettings* s) {
    return s && (s->brightnessFloor > 0.0f || s->rimColor != glm::vec3(0.0f));
}

bool nightVision(const RenderSettings* s) {
    return s && s->nightVision;
}

std::string fragment(const char* body) {
    return std::string(kFunctions) + body;
}

// With no settings the floor and rim are set to zero rather than skipped, as a program keeps the
// uniforms of its last use.
void apply(GlProgram& program, const RenderSettings* s, float grainSeed) {
    program.set("uBrightnessFloor", s ? s->brightnessFloor : 0.0f);
    program.set("uRimColor", s ? s->rimColor : glm::vec3(0.0f));
    program.set("uGrainSeed", grainSeed);
}

}  // namespace engine::nightLook
