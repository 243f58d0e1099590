/*
 * Draws the game's interface pictures, such as icons, aim marks and overlays, and registers each
 * one by name with the ArtLibrary. What the library receives are functions, and each of them
 * paints on a Painter of its own, so the pictures depend on one another in nothing but a few
 * constants and helpers. Later shapes cover earlier ones, which is why backdrops and shadows come
 * before the white strokes. Positions are fractions of the picture with y up, and ring angles run
 * counter-clockwise from the right.
 */
#include <algorithm>
#include <cmath>

#include "game/art/ArtLibrary.h"
#include "game/art/Painter.h"

namespace game::art {

namespace {
constexpr int kIcon = 128;
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kShadow{0, 0, 0, 0.35f};

// Pictures are white where they are not a colour of their own, so a widget's
// colour tints them.
void speaker(Painter& p) {
    p.rect({0.16f, 0.38f}, {0.34f, 0.62f}, kWhite, 0.02f);
    // The cone starts at x = 0.3, inside the box that ends at 0.34, so no seam shows between the
    // two.
    p.polygon({{0.3f, 0.38f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.3f, 0.62f}}, kWhite);
}

engine::TextureRef soundOn() {
    Painter p(kIcon, kIcon);
    p.circle({0.5f, 0.5f}, 0.48f, {0.1f, 0.12f, 0.12f, 0.55f});
    speaker(p);
    // Both arcs pass through 0 degrees, which is to the right, so the waves open away from the
    // speaker.
    p.ring({0.5f, 0.5f}, 0.13f, 0.19f, kWhite, 300.0f, 60.0f);
    p.ring({0.5f, 0.5f}, 0.25f, 0.31f, kWhite, 305.0f, 55.0f);
    return p.texture("icon_sound_on");
}

engine::TextureRef soundOff() {
    Painter p(kIcon, kIcon);
    p.circle({0.5f, 0.5f}, 0.48f, {0.1f, 0.12f, 0.12f, 0.55f});
    speaker(p);
    // The red cross takes the place where soundOn() has its waves.
    p.line({0.6f, 0.36f}, {0.84f, 0.64f}, 0.07f, {0.95f, 0.3f, 0.25f, 1});
    p.line({0.6f, 0.64f}, {0.84f, 0.36f}, 0.07f, {0.95f, 0.3f, 0.25f, 1});
    return p.texture("icon_sound_off");
}

engine::TextureRef crosshair() {
    Painter p(kIcon, kIcon);
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec4 c = pass == 0 ? kShadow : kWhite;
        // The wider shadow goes down first and shows as a rim of 0.015 on either side of the white
        // stroke, about two of the 128 pixels.
        const float w = pass == 0 ? 0.06f : 0.03f;
        p.line({0.5f, 0.08f}, {0.5f, 0.36f}, w, c);
        p.line({0.5f, 0.64f}, {0.5f, 0.92f}, w, c);
        p.line({0.08f, 0.5f}, {0.36f, 0.5f}, w, c);
        p.line({0.64f, 0.5f}, {0.92f, 0.5f}, w, c);
        p.circle({0.5f, 0.5f}, pass == 0 ? 0.04f : 0.022f, c);
    }
    return p.texture("crosshair");
}

// The other guns' aim marks: each drawn twice, a dark rim under a white stroke, so it reads
// on snow and on shadow alike.
engine::TextureRef sniperCrosshair() {
    Painter p(kIcon, kIcon);
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec4 c = pass == 0 ? kShadow : kWhite;
        const float w = pass == 0 ? 0.05f : 0.025f;
        p.line({0.5f, 0.2f}, {0.5f, 0.4f}, w, c);
        p.line({0.5f, 0.6f}, {0.5f, 0.8f}, w, c);
        p.line({0.2f, 0.5f}, {0.4f, 0.5f}, w, c);
        p.line({0.6f, 0.5f}, {0.8f, 0.5f}, w, c);
        // The shadow ring, 0.06 to 0.1, reaches 0.01 past the white one, 0.07 to 0.09, both
        // inwards and outwards.
        p.ring({0.5f, 0.5f}, pass == 0 ? 0.06f : 0.07f, pass == 0 ? 0.1f : 0.09f, c);
    }
    return p.texture("crosshair_sniper");
}

engine::TextureRef shotgunCrosshair() {
    Painter p(kIcon, kIcon);
    // Here the rim is 0.02 on both edges of the ring, and the shadow must again be painted before
    // the white.
    p.ring({0.5f, 0.5f}, 0.3f, 0.38f, kShadow);
    p.ring({0.5f, 0.5f}, 0.32f, 0.36f, kWhite);
    p.circle({0.5f, 0.5f}, 0.04f, kShadow);
    p.circle({0.5f, 0.5f}, 0.025f, kWhite);
    return p.texture("crosshair_shotgun");
}

engine::TextureRef dotCrosshair() {
    Painter p(kIcon, kIcon);
    p.circle({0.5f, 0.5f}, 0.09f, kShadow);
    p.circle({0.5f, 0.5f}, 0.06f, kWhite);
    return p.texture("crosshair_dot");
}

// Four strokes around the aim point, pointing at it: the shot landed.
engine::TextureRef hitMarker() {
    Painter p(kIcon, kIcon);
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec4 c = pass == 0 ? kShadow : kWhite;
        const float w = pass == 0 ? 0.09f : 0.055f;
        // The strokes lie on the diagonals and stop 0.14 short of the centre on each axis, leaving
        // the aim point free.
        p.line({0.14f, 0.14f}, {0.36f, 0.36f}, w, c);
        p.line({0.86f, 0.86f}, {0.64f, 0.64f}, w, c);
        p.line({0.14f, 0.86f}, {0.36f, 0.64f}, w, c);
        p.line({0.86f, 0.14f}, {0.64f, 0.36f}, w, c);
    }
    return p.texture("hit_marker");
}

engine::TextureRef scope() {
    // The sniper's view: clear circle, black around it, fine cross.
    Painter p(512, 512);
    // Paints everything beyond the radius, corners included. Pixels inside are never touched and
    // keep alpha zero, so the view shows through them.
    p.fill([](glm::vec2 q) { return glm::distance(q, {0.5f, 0.5f}) > 0.46f; }, {0, 0, 0, 1});
    p.ring({0.5f, 0.5f}, 0.455f, 0.47f, {0.05f, 0.05f, 0.05f, 1});
    // At 512 pixels the fine cross is about 2 pixels wide, and the bars laid over it below are
    // about 7.
    p.line({0.04f, 0.5f}, {0.96f, 0.5f}, 0.004f, {0, 0, 0, 1});
    p.line({0.5f, 0.04f}, {0.5f, 0.96f}, 0.004f, {0, 0, 0, 1});
    // The thick bars come in from the left, the right and below and end 0.12 from the centre; the
    // upper arm stays thin.
    p.line({0.04f, 0.5f}, {0.38f, 0.5f}, 0.014f, {0, 0, 0, 1});
    p.line({0.62f, 0.5f}, {0.96f, 0.5f}, 0.014f, {0, 0, 0, 1});
    p.line({0.5f, 0.04f}, {0.5f, 0.38f}, 0.014f, {0, 0, 0, 1});
    return p.texture("scope");
}

// The corner radius is a fraction of the side: 0 leaves a plain white square, 0.18 rounds it.
engine::TextureRef plain(const std::string& name, float corner, int size = 64) {
    Painter p(size, size);
    p.rect({0, 0}, {1, 1}, kWhite, corner);
    return p.texture(name);
}

// Common look of the round buttons: a translucent dark disc, then a light rim, then whatever
// symbol the callback draws on top.
engine::TextureRef roundIcon(const std::string& name, const std::function<void(Painter&)>& draw) {
    Painter p(kIcon, kIcon);
    p.circle({0.5f, 0.5f}, 0.48f, {0.08f, 0.1f, 0.1f, 0.5f});
    p.ring({0.5f, 0.5f}, 0.44f, 0.48f, {1, 1, 1, 0.8f});
    draw(p);
    return p.texture(name);
}

engine::TextureRef starPicture(const std::string& name, bool filled) {
    Painter p(kIcon, kIcon);
    // The star reaches 0.46 above this point but only about 0.37 below it, so the centre sits a
    // little under the middle.
    const glm::vec2 c{0.5f, 0.48f};
    const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
    const glm::vec4 color = filled ? gold : glm::vec4(0.3f, 0.3f, 0.3f, 0.8f);
    // Ten thin triangles around the centre make the five points.
    for (int i = 0; i < 10; i += 2) {
        // Only even i are used, so the tips stand at 0, 72, 144, 216 and 288 degrees. Sine for x
        // and cosine for y start the angle at the top and run it clockwise.
        const float a = 3.14159265f / 5.0f * static_cast<float>(i);
        // The notches lie 36 degrees to either side of the tip, on the smaller radius of 0.19.
        const float b = a + 3.14159265f / 5.0f;
        const float m = a - 3.14159265f / 5.0f;
        const glm::vec2 tip = c + 0.46f * glm::vec2(std::sin(a), std::cos(a));
        const glm::vec2 left = c + 0.19f * glm::vec2(std::sin(m), std::cos(m));
        const glm::vec2 right = c + 0.19f * glm::vec2(std::sin(b), std::cos(b));
        // Painter::polygon() takes convex shapes only, so each point of the star is put together
        // from two triangles that meet along the line from the centre to the tip.
        p.polygon({c, left, tip}, color);
        p.polygon({c, tip, right}, color);
    }
    return p.texture(name);
}
}  // namespace

// Each name appears twice, as the key in the library and as the name of the texture itself; keep
// the two alike when renaming.
void registerPictureArt(ArtLibrary& art) {
    art.addPicture("icon_sound_on", soundOn);
    art.addPicture("icon_sound_off", soundOff);
    art.addPicture("crosshair", crosshair);
    art.addPicture("crosshair_sniper", sniperCrosshair);
    art.addPicture("crosshair_shotgun", shotgunCrosshair);
    art.addPicture("crosshair_dot", dotCrosshair);
    art.addPicture("hit_marker", hitMarker);
    art.addPicture("scope", scope);
    // Eight pixels are enough for a picture that is the same all over.
    art.addPicture("white", [] { return plain("white", 0.0f, 8); });
    art.addPicture("rounded", [] { return plain("rounded", 0.18f); });
    art.addPicture("circle", [] {
        Painter p(kIcon, kIcon);
        p.circle({0.5f, 0.5f}, 0.49f, kWhite);
        return p.texture("circle");
    });
    art.addPicture("star", [] { return starPicture("star", true); });
    art.addPicture("star_empty", [] { return starPicture("star_empty", false); });
    art.addPicture("icon_fire", [] {
        return roundIcon("icon_fire", [](Painter& p) {
            p.ring({0.5f, 0.5f}, 0.2f, 0.25f, kWhite);
            p.line({0.5f, 0.18f}, {0.5f, 0.82f}, 0.05f, kWhite);
            p.line({0.18f, 0.5f}, {0.82f, 0.5f}, 0.05f, kWhite);
        });
    });
    art.addPicture("icon_zoom", [] {
        return roundIcon("icon_zoom", [](Painter& p) {
            p.ring({0.44f, 0.56f}, 0.14f, 0.2f, kWhite);
            // The handle begins about 0.2 from the lens centre, right at the ring's outer edge,
            // and runs down to the right.
            p.line({0.58f, 0.42f}, {0.76f, 0.24f}, 0.08f, kWhite);
        });
    });
    art.addPicture("icon_reload", [] {
        return roundIcon("icon_reload", [](Painter& p) {
            // The arc leaves a gap from 330 through 0 to 40 degrees, and the arrowhead below sits
            // in it on the right, pointing down.
            p.ring({0.5f, 0.5f}, 0.18f, 0.25f, kWhite, 40.0f, 330.0f);
            p.polygon({{0.66f, 0.6f}, {0.8f, 0.6f}, {0.73f, 0.44f}}, kWhite);
        });
    });
    art.addPicture("icon_jump", [] {
        return roundIcon("icon_jump", [](Painter& p) {
            p.polygon({{0.5f, 0.78f}, {0.74f, 0.5f}, {0.26f, 0.5f}}, kWhite);
            p.rect({0.42f, 0.24f}, {0.58f, 0.52f}, kWhite);
        });
    });
    art.addPicture("icon_crouch", [] {
        return roundIcon("icon_crouch", [](Painter& p) {
            // The jump arrow mirrored about y = 0.5: its tip moves from 0.78 to 0.22, and its
            // shaft from 0.24..0.52 to 0.48..0.76.
            p.polygon({{0.5f, 0.22f}, {0.74f, 0.5f}, {0.26f, 0.5f}}, kWhite);
            p.rect({0.42f, 0.48f}, {0.58f, 0.76f}, kWhite);
        });
    });
    art.addPicture("icon_grenade", [] {
        return roundIcon("icon_grenade", [](Painter& p) {
            p.circle({0.5f, 0.45f}, 0.2f, kWhite);
            p.rect({0.44f, 0.6f}, {0.6f, 0.72f}, kWhite);
            p.ring({0.64f, 0.7f}, 0.04f, 0.07f, kWhite);
        });
    });
    art.addPicture("icon_pause", [] {
        return roundIcon("icon_pause", [](Painter& p) {
            p.rect({0.33f, 0.28f}, {0.45f, 0.72f}, kWhite, 0.02f);
            p.rect({0.55f, 0.28f}, {0.67f, 0.72f}, kWhite, 0.02f);
        });
    });
    art.addPicture("icon_play", [] {
        return roundIcon("icon_play", [](Painter& p) {
            p.polygon({{0.38f, 0.26f}, {0.74f, 0.5f}, {0.38f, 0.74f}}, kWhite);
        });
    });
    art.addPicture("icon_back", [] {
        return roundIcon("icon_back", [](Painter& p) {
            p.polygon({{0.26f, 0.5f}, {0.5f, 0.74f}, {0.5f, 0.26f}}, kWhite);
            p.rect({0.46f, 0.42f}, {0.74f, 0.58f}, kWhite);
        });
    });
    art.addPicture("icon_lock", [] {
        Painter p(kIcon, kIcon);
        // The upper half of a ring makes the shackle. The two small boxes match its width at the
        // feet, 0.3 to 0.37 on the left, and the body covers their lower part.
        p.ring({0.5f, 0.58f}, 0.13f, 0.2f, kWhite, 0.0f, 180.0f);
        p.rect({0.3f, 0.58f}, {0.37f, 0.62f}, kWhite);
        p.rect({0.63f, 0.58f}, {0.7f, 0.62f}, kWhite);
        p.rect({0.24f, 0.18f}, {0.76f, 0.6f}, kWhite, 0.05f);
        p.circle({0.5f, 0.4f}, 0.06f, {0.1f, 0.1f, 0.1f, 1});
        return p.texture("icon_lock");
    });
    art.addPicture("icon_diamond", [] {
        Painter p(kIcon, kIcon);
        // The darker lower triangle and the lighter crown share the edge at y = 0.58, where the
        // shape is widest.
        p.polygon({{0.5f, 0.1f}, {0.86f, 0.58f}, {0.14f, 0.58f}}, {0.35f, 0.8f, 1.0f, 1});
        p.polygon({{0.14f, 0.58f}, {0.86f, 0.58f}, {0.72f, 0.82f}, {0.28f, 0.82f}},
                  {0.65f, 0.92f, 1.0f, 1});
        return p.texture("icon_diamond");
    });
    art.addPicture("icon_cash", [] {
        Painter p(kIcon, kIcon);
        p.circle({0.5f, 0.5f}, 0.44f, {0.95f, 0.75f, 0.2f, 1});
        p.ring({0.5f, 0.5f}, 0.34f, 0.38f, {0.75f, 0.55f, 0.1f, 1});
        p.rect({0.45f, 0.26f}, {0.55f, 0.74f}, {0.75f, 0.55f, 0.1f, 1});
        return p.texture("icon_cash");
    });
    art.addPicture("icon_health", [] {
        Painter p(kIcon, kIcon);
        // Both bars are opaque and of one colour, so their overlap does not show.
        p.rect({0.38f, 0.15f}, {0.62f, 0.85f}, {0.9f, 0.2f, 0.2f, 1}, 0.04f);
        p.rect({0.15f, 0.38f}, {0.85f, 0.62f}, {0.9f, 0.2f, 0.2f, 1}, 0.04f);
        return p.texture("icon_health");
    });
    art.addPicture("arrow", [] {
        // Points up: the direction indicator turns it towards the target.
        Painter p(kIcon, kIcon);
        p.polygon({{0.5f, 0.95f}, {0.85f, 0.5f}, {0.15f, 0.5f}}, kWhite);
        // The shaft ends at 0.52, just inside the head that starts at 0.5, so the two join without
        // a gap.
        p.rect({0.38f, 0.08f}, {0.62f, 0.52f}, kWhite);
        return p.texture("arrow");
    });
    art.addPicture("joystick_base", [] {
        Painter p(kIcon, kIcon);
        p.circle({0.5f, 0.5f}, 0.48f, {1, 1, 1, 0.25f});
        // The rim lies over the translucent disc, so the alphas combine there to 0.7 + 0.25 * 0.3,
        // about 0.78.
        p.ring({0.5f, 0.5f}, 0.44f, 0.48f, {1, 1, 1, 0.7f});
        return p.texture("joystick_base");
    });
    art.addPicture("vignette", [] {
        Painter p(128, 128);
        p.shade([](glm::vec2 uv) {
            // A corner is 0.707 from the centre, so the factor makes d about 1 there. The red
            // starts at d = 0.55 and is capped at alpha 0.8 from 0.95 on; the middle of an edge,
            // at 0.705, gets 0.31.
            const float d = glm::distance(uv, {0.5f, 0.5f}) * 1.41f;
            return glm::vec4(0.6f, 0.0f, 0.0f, std::clamp((d - 0.55f) * 2.0f, 0.0f, 0.8f));
        });
        return p.texture("vignette");
    });
}

}  // namespace game::art
