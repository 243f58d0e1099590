/*
 * Builds the game's prop models out of coloured boxes, cylinders, tubes, cones, spheres and
 * triangles. Every builder function starts a fresh MeshBuilder, sets a colour that holds for the
 * shapes after it, and returns the finished mesh under a name. registerPropArt then hands the
 * functions themselves, not built meshes, to the ArtLibrary. Boxes are given by centre and full
 * size, so thin details are placed by adding half their depth to the surface they sit on.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"

namespace game::art {

namespace {
const glm::vec4 kGold{0.95f, 0.75f, 0.25f, 1.0f};
const glm::vec4 kWood{0.5f, 0.34f, 0.2f, 1.0f};
const glm::vec4 kSteel{0.4f, 0.42f, 0.45f, 1.0f};

engine::MeshRef oilDrum() {
    MeshBuilder b;
    b.setColor(0.7f, 0.16f, 0.12f);
    b.cylinder({0, 0, 0}, 0.3f, 0.88f, 10);
    b.setColor(0.25f, 0.25f, 0.25f);
    for (float y : {0.0f, 0.29f, 0.58f}) b.cylinder({0, y + 0.02f, 0}, 0.31f, 0.04f, 10);
    b.setColor(0.95f, 0.8f, 0.2f);
    // Spans z 0.29 to 0.31, so its front is level with the bands' radius of 0.31.
    b.box({0, 0.5f, 0.3f}, {0.26f, 0.2f, 0.02f});  // warning label
    return b.build("oil_drum");
}

// The weapon check-post: a sentry box with a weapons rack and a barrier arm.
engine::MeshRef checkPost() {
    MeshBuilder b;
    b.setColor(0.75f, 0.72f, 0.62f);
    b.box({0, 1.2f, 0}, {1.6f, 2.4f, 1.6f});
    b.setColor(0.16f, 0.18f, 0.2f);
    // Centred 0.01 in front of the wall at z = 0.8 and 0.02 thick, so its back touches the wall
    // and its front shows.
    b.box({0, 1.6f, 0.81f}, {1.2f, 0.6f, 0.02f});
    b.setColor(0.55f, 0.2f, 0.15f);
    b.box({0, 2.5f, 0}, {1.9f, 0.2f, 1.9f});
    b.setColor(kSteel);
    b.box({1.2f, 0.5f, 0}, {0.3f, 1.0f, 0.3f});
    for (int i = 0; i < 6; ++i) {
        b.setColor(i % 2 ? glm::vec4(0.9f, 0.9f, 0.9f, 1) : glm::vec4(0.85f, 0.15f, 0.12f, 1));
        // Segments are 0.5 long and 0.5 apart, so they meet without gaps: the first runs from x =
        // 1.2, inside the post, to 1.7, and the sixth ends at 4.2.
        b.box({1.2f + 0.25f + static_cast<float>(i) * 0.5f, 0.95f, 0}, {0.5f, 0.1f, 0.1f});
    }
    b.setColor(kWood);
    b.box({-1.2f, 0.8f, 0.4f}, {0.5f, 1.6f, 0.1f});
    b.setColor(0.15f, 0.15f, 0.15f);
    for (float z : {-0.2f, 0.1f}) b.box({-1.2f, 1.0f, 0.48f + z * 0.0f}, {0.06f, 1.1f, 0.06f});
    return b.build("checkpost");
}

engine::MeshRef chest() {
    MeshBuilder b;
    b.setColor(kWood);
    b.box({0, 0.3f, 0}, {1.0f, 0.6f, 0.6f});
    b.setColor(kWood * 0.8f);
    b.tube({0, 0.6f, 0}, 0.3f, 1.0f, 8);
    b.transform = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    b.setColor(kGold);
    b.box({0.0f, 0.3f, 0.0f}, {0.62f, 0.64f, 0.08f});
    // The quarter turn applies to every shape added while it is set. Left on, it would carry the
    // clasp below from the front (z = 0.31) round to the side (x = 0.31).
    b.transform = glm::mat4(1.0f);
    b.box({0.0f, 0.45f, 0.31f}, {0.14f, 0.18f, 0.04f});
    // Straps reach from y = -0.01 to 0.91, just over the lid's top at 0.6 + 0.3 = 0.9, and stand
    // 0.02 out from the front and back.
    for (float x : {-0.42f, 0.42f}) b.box({x, 0.45f, 0}, {0.06f, 0.92f, 0.64f});
    return b.build("chest");
}

engine::MeshRef crown() {
    MeshBuilder b;
    b.setColor(kGold);
    b.cylinder({0, 0, 0}, 0.12f, 0.06f, 10);
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        b.cone({std::cos(a) * 0.1f, 0.06f, std::sin(a) * 0.1f}, 0.035f, 0.09f, 4);
    }
    b.setColor(0.8f, 0.1f, 0.15f);
    for (int i = 0; i < 5; ++i) {
        // The half step puts each gem midway between two points: 36 degrees, then 108, and so on.
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / 5.0f;
        b.sphere({std::cos(a) * 0.122f, 0.03f, std::sin(a) * 0.122f}, 0.015f, 2, 4);
    }
    return b.build("crown");
}

engine::MeshRef compass() {
    MeshBuilder b;
    b.setColor(kGold * 0.9f);
    b.cylinder({0, 0, 0}, 0.1f, 0.03f, 12);
    b.setColor(0.95f, 0.95f, 0.9f);
    b.cylinder({0, 0.03f, 0}, 0.085f, 0.003f, 12);
    b.setColor(0.85f, 0.1f, 0.1f);
    b.triangle({-0.012f, 0.035f, 0}, {0.012f, 0.035f, 0}, {0, 0.035f, -0.075f});
    b.setColor(0.2f, 0.2f, 0.25f);
    // The first two corners swap sides compared with the red half, because this tip points to +z;
    // that keeps both triangles facing up.
    b.triangle({0.012f, 0.035f, 0}, {-0.012f, 0.035f, 0}, {0, 0.035f, 0.075f});
    return b.build("compass");
}

engine::MeshRef key() {
    MeshBuilder b;
    b.setColor(kGold);
    b.tube({0, 0, 0.05f}, 0.035f, 0.015f, 8);
    // Runs from z = -0.12 to 0.02, ending just inside the ring, which begins at 0.05 - 0.035 =
    // 0.015.
    b.box({0, 0, -0.05f}, {0.015f, 0.015f, 0.14f});
    b.box({0, -0.02f, -0.1f}, {0.015f, 0.03f, 0.015f});
    b.box({0, -0.02f, -0.07f}, {0.015f, 0.025f, 0.015f});
    return b.build("key");
}

// A door panel 1.2 x 2.2 m, hinged at its left edge (x = 0) so it swings about the origin.
engine::MeshRef door() {
    MeshBuilder b;
    b.setColor(0.45f, 0.32f, 0.2f);
    b.box({0.6f, 1.1f, 0}, {1.2f, 2.2f, 0.08f});
    b.setColor(0.38f, 0.27f, 0.17f);
    for (float y : {0.6f, 1.6f}) b.box({0.6f, y, 0.05f}, {0.9f, 0.7f, 0.02f});
    b.setColor(kGold);
    b.box({1.05f, 1.05f, 0.07f}, {0.06f, 0.16f, 0.06f});
    return b.build("door");
}

engine::MeshRef steelDoor() {
    MeshBuilder b;
    b.setColor(kSteel);
    b.box({0.75f, 1.15f, 0}, {1.5f, 2.3f, 0.12f});
    b.setColor(kSteel * 0.7f);
    for (float y : {0.3f, 1.15f, 2.0f}) b.box({0.75f, y, 0.07f}, {1.4f, 0.1f, 0.02f});
    b.setColor(0.9f, 0.75f, 0.15f);
    b.box({0.75f, 1.6f, 0.08f}, {0.6f, 0.12f, 0.01f});
    return b.build("door_security");
}

// Posts leave an opening from x = 0 to 1.2 and up to y = 2.3, which fits door() with both at the
// same origin. steelDoor() is 1.5 wide and does not fit it.
engine::MeshRef doorFrame() {
    MeshBuilder b;
    b.setColor(0.7f, 0.68f, 0.62f);
    b.box({-0.1f, 1.15f, 0}, {0.2f, 2.3f, 0.3f});
    b.box({1.3f, 1.15f, 0}, {0.2f, 2.3f, 0.3f});
    b.box({0.6f, 2.4f, 0}, {1.6f, 0.2f, 0.3f});
    return b.build("door_frame");
}

engine::MeshRef ammoBox() {
    MeshBuilder b;
    b.setColor(0.3f, 0.34f, 0.22f);
    b.box({0, 0.15f, 0}, {0.5f, 0.3f, 0.25f});
    b.setColor(0.9f, 0.8f, 0.2f);
    b.box({0, 0.2f, 0.126f}, {0.3f, 0.08f, 0.01f});
    return b.build("ammo_box");
}

engine::MeshRef medkit() {
    MeshBuilder b;
    b.setColor(0.92f, 0.92f, 0.9f);
    b.box({0, 0.12f, 0}, {0.45f, 0.24f, 0.3f});
    b.setColor(0.85f, 0.12f, 0.12f);
    b.box({0, 0.241f, 0}, {0.1f, 0.01f, 0.24f});
    // Crosses the bar above at the same height and in the same colour, so the overlap does not
    // show.
    b.box({0, 0.241f, 0}, {0.24f, 0.01f, 0.1f});
    return b.build("medkit");
}
}  // namespace

// Names here match those given to build(), and other code asks for meshes by them, as spawnSoldier
// does for "crown".
void registerPropArt(ArtLibrary& art) {
    art.addMesh("oil_drum", oilDrum);
    art.addMesh("checkpost", checkPost);
    art.addMesh("chest", chest);
    art.addMesh("crown", crown);
    art.addMesh("compass", compass);
    art.addMesh("key", key);
    art.addMesh("door", door);
    art.addMesh("door_security", steelDoor);
    art.addMesh("door_frame", doorFrame);
    art.addMesh("ammo_box", ammoBox);
    art.addMesh("medkit", medkit);
}

}  // namespace game::art
