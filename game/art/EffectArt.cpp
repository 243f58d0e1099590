/*
 * Builds the small meshes of gunfire, namely flash, fireball, tracer and bullet hole, and
 * registers them with the materials for flash, explosion and decals. Shapes carry their colours in
 * the vertices, while the materials decide glow and transparency. Mesh and material are looked up
 * separately, so sharing a name does not tie them together.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"

namespace game::art {

namespace {
// Three crossed star shapes pointing along -z; drawn unlit and bright.
engine::MeshRef muzzleFlash() {
    MeshBuilder b;
    for (int k = 0; k < 3; ++k) {
        // Turns of 0, 60 and 120 degrees are enough for an even star, since each flat shape
        // reaches to both sides of the axis.
        b.transform = glm::rotate(glm::mat4(1.0f), glm::radians(60.0f * static_cast<float>(k)),
                                  glm::vec3(0, 0, 1));
        b.setColor(1.0f, 0.85f, 0.4f);
        b.triangle({-0.06f, 0, 0}, {0.06f, 0, 0}, {0, 0, -0.35f});
        // The same triangle wound the other way, so the flat shape shows from both sides.
        b.triangle({0.06f, 0, 0}, {-0.06f, 0, 0}, {0, 0, -0.35f});
        b.setColor(1.0f, 0.95f, 0.7f);
        b.triangle({0, -0.12f, -0.02f}, {0, 0.12f, -0.02f}, {0, 0, -0.12f});
        b.triangle({0, 0.12f, -0.02f}, {0, -0.12f, -0.02f}, {0, 0, -0.12f});
    }
    return b.build("muzzle_flash");
}

engine::MeshRef fireball() {
    MeshBuilder b;
    b.setColor(1.0f, 0.55f, 0.15f);
    b.sphere({0, 0, 0}, 1.0f, 5, 9);
    b.setColor(1.0f, 0.85f, 0.4f);
    // Reaches at most 0.1 + 0.7 = 0.8 from the centre, so it lies wholly inside the outer ball.
    b.sphere({0, 0.1f, 0}, 0.7f, 4, 8);
    return b.build("explosion");
}

engine::MeshRef tracer() {
    MeshBuilder b;
    b.setColor(1.0f, 0.9f, 0.55f);
    // Runs from z = 0 to -1, so scaling along z sets the length without moving the near end.
    b.box({0, 0, -0.5f}, {0.02f, 0.02f, 1.0f});
    return b.build("tracer");
}

engine::MeshRef bulletHole() {
    // A flat dark disc lying on z = 0, facing +z; decals are turned to the surface normal.
    MeshBuilder b;
    b.setColor(0.05f, 0.05f, 0.05f);
    constexpr int n = 8;
    for (int i = 0; i < n; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / n,
                    a1 = 6.2831853f * static_cast<float>(i + 1) / n;
        // The corners go anticlockwise seen from +z, which makes that the front; there is no back
        // side.
        b.triangle({0, 0, 0}, {std::cos(a0) * 0.04f, std::sin(a0) * 0.04f, 0},
                   {std::cos(a1) * 0.04f, std::sin(a1) * 0.04f, 0});
    }
    return b.build("bullet_hole");
}
}  // namespace

void registerEffectArt(ArtLibrary& art) {
    art.addMesh("muzzle_flash", muzzleFlash);
    art.addMesh("explosion", fireball);
    art.addMesh("tracer", tracer);
    art.addMesh("bullet_hole", bulletHole);
    art.addMaterial("muzzle_flash", [](engine::Material& m, ArtLibrary&) {
        m.unlit = true;
        m.emission = 0.6f;
    });
    art.addMaterial("explosion", [](engine::Material& m, ArtLibrary&) {
        m.unlit = true;
        m.emission = 0.5f;
        m.transparent = true;
        m.color = {1, 1, 1, 0.85f};
    });
    art.addMaterial("decal", [](engine::Material& m, ArtLibrary&) {
        m.transparent = true;
        m.color = {1, 1, 1, 0.9f};
    });
}

}  // namespace game::art
