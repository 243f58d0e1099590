/*
 * Holds the GLSL text for lit meshes, shadow depth, the sky, unlit world geometry and widgets.
 * Vertex and fragment bodies pair up by the names of their outs and ins, so a renamed or retyped
 * one must change on both sides, under the same conditions. The lit, sky and unlit fragments call
 * nightVision(), and the lit one litAtNight() too; neither is declared here, so
 * nightLook::fragment() has to put them in front. Attribute locations are shared: position 0,
 * normal 1, texture coordinates 2, colour 3 and model matrix 4 in the world shaders, while the
 * widgets number theirs differently.
 */
#include "engine/gl/Shaders.h"

namespace engine::shaders {

// Built as variants: OPAQUE_ONLY, TEXTURED, UNLIT, SHADOWS, FOG, NIGHT_LOOK, NIGHT_VISION and
// POINT_LIGHTS (the lamps' count, or with LAMPS_BY_UNIFORM the most a draw takes) say what a
// draw needs; what it does not need is not in its code.
const char* const kLitVertex = R"(
#if POINT_LIGHTS > 0 || defined(NIGHT_LOOK)
#define NEEDS_WORLD
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;  // per instance: objects sharing mesh and material draw together
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#ifdef NEEDS_WORLD
out vec3 vWorld;
flat out vec3 vNormal;  // faces are flat: normal and colour come from a triangle's last corner
flat out vec4 vBase;
#ifdef SHADOWS
flat out float vShadowBias;
#endif
#else
// Faces are flat and lit by the sky and the sun alone: their light is the same all over a
// face, so it is worked out once, at its last corner, with the face's colour in it. The side
// a pixel sees only turns the signs of the parts that depend on the normal, and a pixel only
// weighs the sun by what its map says.
flat out vec4 vLit;  // what both sides get (a: the face's alpha)
#ifndef UNLIT
flat out vec4 vUp;   // the sky's extra on the front, taken off the back (w: the shadow bias)
flat out vec3 vSun;  // the sun on the front; turned round, on the back
#endif
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to the sun's map: a parallel view, texture coordinates and depth
out vec3 vShadow;
#endif
#ifdef FOG
uniform vec2 uFogRange;  // start, end
out float vFog;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // For a model of rotation and scale the inverse transpose is the model itself with each
    // axis divided by its squared scale: three dot products instead of a matrix inverse.
    mat3 m = mat3(aModel);
    // A flat normal is the same over the whole face: made unit length once, here.
    vec3 n = normalize(m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]))));
    vec4 base = uColor * aColor;
    float toSun = dot(n, uSunDirection);
    // Faces the sun grazes need more bias against their own map. Only the side that faces the
    // sun is weighed by its map, so the side does not matter here.
    float shadowBias = 0.0015 + 0.003 * (1.0 - clamp(abs(toSun), 0.0, 1.0));
#ifdef NEEDS_WORLD
    vWorld = world.xyz;
    vNormal = n;
    vBase = base;
#ifdef SHADOWS
    vShadowBias = shadowBias;
#endif
#elif defined(UNLIT)
    vLit = vec4(base.rgb * (1.0 + uEmission), base.a);
#else
    // Sky above, ground below: a little more light on the side that looks up.
    vLit = vec4(base.rgb * (uAmbient * 0.8 + uEmission), base.a);
    vUp = vec4(base.rgb * uAmbient * (0.2 * n.y), shadowBias);
    vSun = base.rgb * uSunColor * toSun;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
#ifdef SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
#ifdef FOG
    // Fog changes slowly over metres: worked out at the corners, blended across the face.
    vFog = clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x),
                 0.0, 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
#if POINT_LIGHTS > 0 || defined(NIGHT_LOOK)
#define NEEDS_WORLD
in vec3 vWorld;
flat in vec3 vNormal;  // of unit length
flat in vec4 vBase;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uEmission;
uniform vec3 uCameraPosition;
#ifdef SHADOWS
flat in float vShadowBias;
#define SHADOW_BIAS vShadowBias
#endif
#else
flat in vec4 vLit;
#ifndef UNLIT
flat in vec4 vUp;
flat in vec3 vSun;
#define SHADOW_BIAS vUp.w
#endif
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;  // ES gives shadow samplers no default precision
#endif
#if POINT_LIGHTS > 0
#ifdef LAMPS_BY_UNIFORM
uniform int uPointCount;  // how many of the point lights below reach this draw
#define POINT_COUNT uPointCount
#else
#define POINT_COUNT POINT_LIGHTS
#endif
uniform vec3 uPointPosition[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
uniform float uPointRange[POINT_LIGHTS];
#endif
out vec4 fragColor;

float sunVisibility() {
#if defined(SHADOWS) && !defined(UNLIT)
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One filtered compare: the four texels round the point, weighted by nearness, so an
    // edge shades smoothly across a texel instead of in quarter steps.
    return texture(uShadowMap, vec3(p.xy, p.z - SHADOW_BIAS));
#else
    return 1.0;
#endif
}

void main() {
#ifdef NEEDS_WORLD
    vec4 base = vBase;
#else
    vec4 base = vec4(1.0, 1.0, 1.0, vLit.a);
#endif
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifndef OPAQUE_ONLY
    if (base.a < 0.02) discard;
#endif
#ifdef NEEDS_WORLD
    vec3 color = base.rgb;
#ifndef UNLIT
    vec3 n = gl_FrontFacing ? vNormal : -vNormal;
    // Sky above, ground below: a little more light on faces that look up.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    light += uSunColor * max(dot(n, uSunDirection), 0.0) * sunVisibility();
#if POINT_LIGHTS > 0
    // Bounded by the lamps that reach the draw, not the array: a loop over the whole array
    // would shade every slot of it for every pixel.
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 d = uPointPosition[i] - vWorld;
        float fall = clamp(1.0 - length(d) / uPointRange[i], 0.0, 1.0);
        // Half the light wraps round, so a lamp shows on the faces beside it too.
        light += uPointColor[i] * fall * fall * (0.25 + 0.75 * max(dot(n, normalize(d)), 0.0));
    }
#endif
    color = litAtNight(base.rgb * light, base.rgb, n, normalize(uCameraPosition - vWorld));
#endif
    color += base.rgb * uEmission;
#elif defined(UNLIT)
    vec3 color = base.rgb * vLit.rgb;
#else
    float side = gl_FrontFacing ? 1.0 : -1.0;
    vec3 light = vLit.rgb + side * vUp.rgb + max(side * vSun, 0.0) * sunVisibility();
    vec3 color = base.rgb * light;
#endif
#ifdef FOG
    color = mix(color, uFogColor, vFog);
#endif
    fragColor = vec4(nightVision(color), base.a);
}
)";

// Places casters by the same instance matrix and attribute locations as kLitVertex, so the same
// mesh layout feeds both. uLightMatrix must end in clip space, while uShadowMatrix there ends in
// texture coordinates from 0 to 1, so one cannot stand in for the other.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightMatrix;
void main() { gl_Position = uLightMatrix * aModel * vec4(aPosition, 1.0); }
)";

// The depth comes from gl_Position and the colour is a constant. Nothing is discarded, so a
// caster's shadow has the shape of its whole triangles, whatever the alpha of its colour or
// texture.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The corners come in clip space already, from -1 to 1. Their depth of 0 does not matter, because
// kDepthCopyFragment writes its own. GL stores that only with the depth test and depth writes on,
// and the comparison must let it pass over what the map held.
const char* const kDepthCopyVertex = R"(
layout(location = 0) in vec2 aCorner;
void main() { gl_Position = vec4(aCorner, 0.0, 1.0); }
)";

// Texel for texel: the patch covers whole texels of a map the same size as the one read.
const char* const kDepthCopyFragment = R"(
uniform highp sampler2D uStill;
void main() { gl_FragDepth = texelFetch(uStill, ivec2(gl_FragCoord.xy), 0).r; }
)";

// Needs no vertex buffer: indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle that reaches past the screen on two sides. The direction runs from the near plane to
// the far plane, so the eye's position is not needed. It is left at its own length, since unit
// vectors would not blend in a straight line between corners; kSkyFragment normalises it per
// pixel. Depth 0.9999 keeps the sky just inside the far plane.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle that covers the screen; each corner carries its view direction,
    // which interpolates straight across the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

// The ground colour is reached quickly, at up = -0.25, while the sky colour is reached only
// straight overhead. By day the floor of 1e-6 keeps log2 away from zero on the side turned from
// the sun. At night the moon sits at uSunDirection. Stars are chosen by hashing the direction cut
// into cells of 1/220, so they stay fixed in the sky as the view turns; about one cell in 400
// passes the 0.9975 step. They fade in from nothing at the horizon to full at up = 1/3.
const char* const kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec3 dir = normalize(vDirection);
    float up = dir.y;
    vec3 color = up > 0.0 ? mix(uHorizonColor, uSkyColor, pow(clamp(up, 0.0, 1.0), 0.6))
                          : mix(uHorizonColor, uGroundColor, clamp(-up * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, uSunDirection), 0.0);
#ifndef NIGHT
    // The disc and the glow round it are two powers of one logarithm.
    float l = log2(max(sun, 1e-6));
    color += uSunColor * (exp2(600.0 * l) * 2.0 + exp2(12.0 * l) * 0.18);
#else
    color += vec3(0.8, 0.85, 1.0) * pow(sun, 900.0) * 1.5;  // the moon
    vec3 cell = floor(dir * 220.0);
    float star = step(0.9975, hash(cell)) * clamp(up * 3.0, 0.0, 1.0);
    color += vec3(star * 0.8);
#endif
    fragColor = vec4(nightVision(color), 1.0);
}
)";

// Positions are in world space already, so there is no model matrix here. The world position goes
// on to the fragment shader, which works out fog per pixel where the lit shader does so at the
// corners.
const char* const kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A fog range whose end is not beyond its start turns fog off, which also keeps the division from
// a zero span. With a range of 50 to 150, a pixel 100 away is half fog. The texture is sampled for
// every pixel, so plain vertex colours need a white one bound. Nearly clear pixels are dropped
// before they can write depth.
const char* const kUnlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a < 0.01) discard;
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = vec4(nightVision(c.rgb), c.a);
}
)";

// Maps pixels to clip space without a flip, as both count upwards: on a screen 800 wide, x = 0
// gives -1, 400 gives 0 and 800 gives 1. The screen size must not be zero. StillScreenPainter
// places widgets by the same rule, so the two have to change together.
const char* const kWidgetVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Colour is not multiplied by alpha here, so the blend has to do it, as blended() in
// StillScreenPainter does. Without fog or night vision, widgets keep their own colours.
const char* const kWidgetFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Pairs with kWidgetVertex too, leaving its vUv unread, which GLSL allows. The result is that of
// kWidgetFragment with a white texture, without the cost of sampling one.
const char* const kWidgetSolidFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace engine::shaders
