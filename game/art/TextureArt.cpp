/*
 * Paints the surface textures and gun skins pixel by pixel from noise, and sets up the shared
 * materials. Each texture function gives a Painter a function from uv to colour, then turns the
 * result into a named texture. Surface textures stay near white so they can tint, while skins
 * carry their full colours. registerTextureArt registers everything as functions under a name, and
 * a material finds its texture by asking the library for that name, so the two spellings must
 * match.
 */
#include <cmath>

#include "game/art/ArtLibrary.h"
#include "game/art/Painter.h"

namespace game::art {

namespace {
constexpr int kSize = 128;

// Light grain around white: these textures multiply vertex colours, so the
// mesh keeps its colour and the texture adds the surface.
engine::TextureRef grain(const std::string& name, float strength, int period, unsigned seed) {
    // The coordinates run from 0 to period and the noise gets the same period, so opposite edges
    // meet when the texture repeats.
    Painter p(kSize, kSize);
    p.shade([=](glm::vec2 uv) {
        const float n = fractalNoise(uv * static_cast<float>(period), 4, period, seed);
        // Noise of 0.5 gives exactly 1, so the mean colour is kept. With a strength of 0.18, noise
        // from 0 to 1 spans 0.82 to 1.18.
        const float v = 1.0f - strength + strength * 2.0f * n;
        return glm::vec4(v, v, v, 1.0f);
    });
    return p.texture(name);
}

engine::TextureRef planks(const std::string& name) {
    Painter p(kSize, kSize);
    p.shade([](glm::vec2 uv) {
        const float board = std::floor(uv.y * 4.0f);
        // Darkens the 4% at each edge of a board. At uv.y = 0.255 the scaled value is 1.02, its
        // fraction lies 0.48 from the middle, and the pixel is seam.
        const float seam = std::fabs(std::fmod(uv.y * 4.0f, 1.0f) - 0.5f) > 0.46f ? 0.55f : 1.0f;
        // The offset of 7 per board moves each one to another stretch of noise, so neighbouring
        // boards do not look alike.
        const float streak = fractalNoise({uv.x * 16.0f, uv.y * 2.0f + board * 7.0f}, 3, 16, 11u);
        const float v = (0.78f + 0.3f * streak) * seam;
        return glm::vec4(v, v * 0.93f, v * 0.85f, 1.0f);
    });
    return p.texture(name);
}

engine::TextureRef bricks(const std::string& name) {
    Painter p(kSize, kSize);
    p.shade([](glm::vec2 uv) {
        const float row = std::floor(uv.y * 8.0f);
        // Odd rows slide by half a brick. Eight rows is an even number, so the pattern carries on
        // across the top and bottom edges when it repeats.
        const float x = uv.x * 4.0f + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
        // A row is 16 pixels high and a brick 32 wide, so 0.1 and 0.05 both make joints of 1.6
        // pixels. Changing the row or brick count means adjusting these to keep them equal.
        const bool mortar = std::fmod(uv.y * 8.0f, 1.0f) < 0.1f || std::fmod(x, 1.0f) < 0.05f;
        const float n = fractalNoise(uv * 16.0f, 3, 16, 5u);
        const float v = mortar ? 0.7f : 0.85f + 0.25f * n;
        return glm::vec4(v, v, v, 1.0f);
    });
    return p.texture(name);
}

// Camouflage: blobs of up to four colours from thresholded noise.
engine::TextureRef camo(const std::string& name, const glm::vec3 (&colors)[4], unsigned seed,
                        float scale = 4.0f) {
    Painter p(kSize, kSize);
    p.shade([=](glm::vec2 uv) {
        // Scale should be a whole number. At 4.5 the noise would repeat after 4 while the
        // coordinates ran to 4.5, leaving a visible edge.
        const int period = static_cast<int>(scale);
        const float a = fractalNoise(uv * scale, 3, period, seed);
        // A second field from another seed, so the blobs of colors[2] fall independently of those
        // of colors[1].
        const float b = fractalNoise(uv * scale, 3, period, seed + 101u);
        glm::vec3 c = colors[0];
        if (a > 0.55f) c = colors[1];
        // Order matters here: where both fields are high, as with a = 0.6 and b = 0.6, colors[2]
        // covers colors[1]. The last test needs both fields low, so it replaces only the base
        // colour.
        if (b > 0.58f) c = colors[2];
        if (a < 0.38f && b < 0.45f) c = colors[3];
        return glm::vec4(c, 1.0f);
    });
    return p.texture(name);
}

engine::TextureRef stripes(const std::string& name, glm::vec3 base, glm::vec3 stripe) {
    Painter p(kSize, kSize);
    p.shade([=](glm::vec2 uv) {
        // Five whole waves fit across the texture, so its sides meet. The noise shifts a stripe
        // sideways by up to 0.3 of the width, which bends it, and the 0.55 threshold leaves a
        // little under a third of each wave as stripe.
        const float wave =
            std::sin((uv.x + fractalNoise(uv * 4.0f, 2, 4, 9u) * 0.3f) * 6.2831853f * 5.0f);
        return glm::vec4(wave > 0.55f ? stripe : base, 1.0f);
    });
    return p.texture(name);
}

engine::TextureRef metallic(const std::string& name, glm::vec3 tint) {
    Painter p(kSize, kSize);
    p.shade([=](glm::vec2 uv) {
        // Noise stretched far along x and packed tightly along y gives fine brushed lines, about
        // two pixels to a noise cell.
        const float brush = fractalNoise({uv.x * 2.0f, uv.y * 64.0f}, 3, 2, 17u);
        const float shine = 0.75f + 0.35f * brush;
        return glm::vec4(tint * shine, 1.0f);
    });
    return p.texture(name);
}
}  // namespace

void registerTextureArt(ArtLibrary& art) {
    art.addTexture("grass", [] { return grain("grass", 0.18f, 16, 1u); });
    art.addTexture("rock", [] { return grain("rock", 0.25f, 8, 2u); });
    art.addTexture("concrete", [] { return grain("concrete", 0.12f, 8, 3u); });
    art.addTexture("metal", [] { return grain("metal", 0.08f, 4, 4u); });
    art.addTexture("wood", [] { return planks("wood"); });
    art.addTexture("brick", [] { return bricks("brick"); });

    // Gun skins: the armoury puts one of these on a gun's material.
    art.addTexture("skin_factory", [] { return metallic("skin_factory", {0.32f, 0.33f, 0.34f}); });
    // The colours go in the order camo uses them: base, first blobs, second blobs, then the
    // patches where both fields are low.
    art.addTexture("skin_woodland", [] {
        const glm::vec3 c[4] = {{0.33f, 0.36f, 0.22f},
                                {0.2f, 0.25f, 0.14f},
                                {0.45f, 0.38f, 0.25f},
                                {0.1f, 0.1f, 0.08f}};
        return camo("skin_woodland", c, 21u);
    });
    art.addTexture("skin_desert", [] {
        const glm::vec3 c[4] = {{0.76f, 0.66f, 0.47f},
                                {0.62f, 0.5f, 0.33f},
                                {0.85f, 0.78f, 0.6f},
                                {0.45f, 0.36f, 0.25f}};
        return camo("skin_desert", c, 22u);
    });
    art.addTexture("skin_urban", [] {
        const glm::vec3 c[4] = {{0.55f, 0.56f, 0.58f},
                                {0.3f, 0.31f, 0.33f},
                                {0.78f, 0.79f, 0.8f},
                                {0.15f, 0.15f, 0.16f}};
        // Twice the default scale, so the blobs are half the size of those on the other camouflage
        // skins.
        return camo("skin_urban", c, 23u, 8.0f);
    });
    art.addTexture("skin_arctic", [] {
        const glm::vec3 c[4] = {
            {0.9f, 0.92f, 0.95f}, {0.7f, 0.75f, 0.8f}, {0.95f, 0.96f, 0.98f}, {0.45f, 0.5f, 0.55f}};
        return camo("skin_arctic", c, 24u);
    });
    art.addTexture("skin_tiger", [] {
        return stripes("skin_tiger", {0.85f, 0.5f, 0.12f}, {0.08f, 0.06f, 0.05f});
    });
    art.addTexture("skin_crimson", [] { return metallic("skin_crimson", {0.6f, 0.08f, 0.1f}); });
    art.addTexture("skin_gold", [] { return metallic("skin_gold", {0.95f, 0.75f, 0.3f}); });

    // Materials the scene builders share. Most art is coloured per vertex and
    // shares "vertexColor", so the renderer draws it in few batches.
    art.addMaterial("vertexColor", [](engine::Material&, ArtLibrary&) {});
    // Textures and materials are registered separately, so a name such as "rock" can stand for one
    // of each.
    art.addMaterial("terrain", [](engine::Material& m, ArtLibrary& a) {
        m.mainTexture = a.texture("grass");
        // The grass repeats every metre: from 60 m on a pixel spans dozens of its grains, and
        // the hills and mountains beyond are drawn in its mean colour.
        m.textureFadeDistance = 60.0f;
    });
    art.addMaterial("rock",
                    [](engine::Material& m, ArtLibrary& a) { m.mainTexture = a.texture("rock"); });
    art.addMaterial("concrete", [](engine::Material& m, ArtLibrary& a) {
        m.mainTexture = a.texture("concrete");
    });
    art.addMaterial("brick",
                    [](engine::Material& m, ArtLibrary& a) { m.mainTexture = a.texture("brick"); });
    art.addMaterial("wood",
                    [](engine::Material& m, ArtLibrary& a) { m.mainTexture = a.texture("wood"); });
    art.addMaterial("metal",
                    [](engine::Material& m, ArtLibrary& a) { m.mainTexture = a.texture("metal"); });
    art.addMaterial("water", [](engine::Material& m, ArtLibrary&) {
        // The alpha of 0.78 goes with the transparent flag below; keep the two together.
        m.color = {0.25f, 0.45f, 0.55f, 0.78f};
        m.transparent = true;
    });
    art.addMaterial("glow", [](engine::Material& m, ArtLibrary&) {
        // Unlit leaves scene lighting out, so the colour does not darken in shade.
        m.unlit = true;
        m.emission = 0.4f;
    });
}

}  // namespace game::art
