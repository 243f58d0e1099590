#include <cmath>

#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"

namespace game::art {

// The parts of an enemy base beyond barracks and walls: flat-roofed blocks snipers stand on,
// lamp posts, a railway and a rocket launch pad.
namespace {
const glm::vec4 kConcrete{0.66f, 0.64f, 0.58f, 1.0f};
const glm::vec4 kDarkConcrete{0.42f, 0.41f, 0.39f, 1.0f};
const glm::vec4 kSteel{0.38f, 0.4f, 0.43f, 1.0f};
const glm::vec4 kRust{0.45f, 0.28f, 0.18f, 1.0f};
const glm::vec4 kSleeper{0.32f, 0.24f, 0.17f, 1.0f};

// 10 x 4 x 6 m, door and windows towards +z, a flat roof with a water tank and a hatch.
engine::MeshRef flatRoofBlock() {
    MeshBuilder b;
    const float w = 10.0f, d = 6.0f, h = 4.0f;
    b.setColor(kConcrete);
    b.box({0, h / 2, 0}, {w, h, d});
    b.setColor(kDarkConcrete);
    b.box({0, h - 0.08f, 0}, {w + 0.2f, 0.16f, d + 0.2f});  // roof slab edge
    b.box({0, 0.05f, 0}, {w + 0.4f, 0.1f, d + 0.4f});
    b.setColor(0.2f, 0.16f, 0.12f);
    b.box({0, 1.1f, d / 2 + 0.02f}, {1.3f, 2.2f, 0.05f});  // door
    b.setColor(0.12f, 0.14f, 0.17f);
    for (float x : {-3.2f, 3.2f}) b.box({x, 2.3f, d / 2 + 0.02f}, {1.4f, 0.9f, 0.04f});
    for (float z : {-1.5f, 1.5f}) b.box({w / 2 + 0.02f, 2.3f, z}, {0.04f, 0.9f, 1.2f});
    // On the roof, at the back so the front edge stays free to stand on.
    b.setColor(kSteel);
    b.cylinder({-3.5f, h, -1.8f}, 0.7f, 1.3f, 8);
    b.setColor(kDarkConcrete);
    b.box({3.0f, h + 0.35f, -2.0f}, {1.2f, 0.7f, 1.0f});
    return b.build("building_flat");
}

// A 4.5 m post with its lamp head leaning out towards +z.
engine::MeshRef lampPost() {
    MeshBuilder b;
    b.setColor(kSteel * 0.8f);
    b.cylinder({0, 0, 0}, 0.09f, 4.4f, 6);
    b.box({0, 4.35f, 0.35f}, {0.1f, 0.1f, 0.8f});
    b.setColor(0.2f, 0.2f, 0.2f);
    b.box({0, 4.3f, 0.75f}, {0.36f, 0.14f, 0.36f});
    b.setColor(0.25f, 0.26f, 0.28f);
    b.cylinder({0, 0, 0}, 0.2f, 0.3f, 6);
    return b.build("lamp_post");
}

// The glowing glass of a lamp: drawn unlit so it reads as the source of the light.
engine::MeshRef lampGlass() {
    MeshBuilder b;
    b.setColor(1.0f, 0.88f, 0.6f);
    b.box({0, 0, 0}, {0.3f, 0.08f, 0.3f});
    return b.build("lamp_glass");
}

// Ten metres of track along x: two rails on sleepers on a gravel bed.
engine::MeshRef rails() {
    MeshBuilder b;
    b.setColor(0.36f, 0.34f, 0.31f);
    b.box({0, 0.08f, 0}, {10.0f, 0.16f, 3.0f});
    b.setColor(kSleeper);
    for (int i = 0; i < 14; ++i)
        b.box({-4.65f + static_cast<float>(i) * 0.715f, 0.2f, 0}, {0.25f, 0.1f, 2.4f});
    b.setColor(kSteel);
    for (float z : {-0.72f, 0.72f}) b.box({0, 0.3f, z}, {10.0f, 0.12f, 0.08f});
    return b.build("rails");
}

// A square launch pad with a gantry and a rocket on it.
engine::MeshRef launchPad() {
    MeshBuilder b;
    // A low slab: people walk onto it as onto a kerb.
    const float slab = 0.3f;
    b.setColor(kDarkConcrete);
    b.box({0, slab / 2, 0}, {14.0f, slab, 14.0f});
    b.setColor(0.8f, 0.68f, 0.15f);
    for (float s : {-6.2f, 6.2f}) {
        b.box({s, slab + 0.01f, 0}, {0.4f, 0.02f, 12.8f});
        b.box({0, slab + 0.01f, s}, {12.8f, 0.02f, 0.4f});
    }
    b.setColor(kRust);
    for (float x : {3.0f, 5.0f})
        for (float z : {-1.0f, 1.0f}) b.box({x, slab + 7.0f, z}, {0.3f, 14.0f, 0.3f});
    for (int k = 1; k < 7; ++k)
        b.box({4.0f, slab + static_cast<float>(k) * 2.0f, 0}, {2.3f, 0.2f, 2.3f});
    b.setColor(0.88f, 0.88f, 0.86f);
    b.cylinder({0, slab, 0}, 1.1f, 11.0f, 12);
    b.setColor(0.7f, 0.12f, 0.1f);
    b.cone({0, slab + 11.0f, 0}, 1.1f, 2.6f, 12);
    b.cylinder({0, slab + 3.0f, 0}, 1.12f, 0.5f, 12);
    b.setColor(kSteel);
    for (int i = 0; i < 4; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) + 0.785f;
        b.cone({std::cos(a) * 1.1f, slab, std::sin(a) * 1.1f}, 0.5f, 2.0f, 3);
    }
    return b.build("launch_pad");
}
}  // namespace

void registerBaseArt(ArtLibrary& art) {
    art.addMesh("building_flat", flatRoofBlock);
    art.addMesh("lamp_post", lampPost);
    art.addMesh("lamp_glass", lampGlass);
    art.addMesh("rails", rails);
    art.addMesh("launch_pad", launchPad);
}

}  // namespace game::art
