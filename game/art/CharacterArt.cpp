/*
 * Builds the bodies of the game's people out of coloured boxes, four part meshes for each row of a
 * table of looks, and one monster as a single mesh. Registration walks the table and adds makers
 * named after the look plus a suffix, such as "enemy_torso"; a maker reads its row only when the
 * mesh is first asked for. Parts are modelled around their joint at the origin and face -z, so
 * whoever puts a figure together has to place them at the joints.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "game/art/ArtLibrary.h"
#include "game/art/CharacterLook.h"
#include "game/art/MeshBuilder.h"

namespace game::art {

namespace {
// The first row is also the answer for unknown names, so "enemy" has to stay on top. The names are
// used in code as well: "king" adds a robe and "officer" a peaked cap.
const CharacterLook kLooks[] = {
    {"enemy",
     {0.42f, 0.4f, 0.28f, 1},
     {0.36f, 0.34f, 0.24f, 1},
     {0.78f, 0.6f, 0.46f, 1},
     {0.3f, 0.32f, 0.22f, 1},
     true,
     true},
    {"commando",
     {0.25f, 0.32f, 0.22f, 1},
     {0.2f, 0.24f, 0.18f, 1},
     {0.72f, 0.55f, 0.42f, 1},
     {0.12f, 0.12f, 0.12f, 1},
     false,
     true},
    {"officer",
     {0.55f, 0.5f, 0.38f, 1},
     {0.3f, 0.28f, 0.22f, 1},
     {0.8f, 0.62f, 0.5f, 1},
     {0.6f, 0.15f, 0.12f, 1},
     false,
     false},
    {"prisoner",
     {0.9f, 0.5f, 0.15f, 1},
     {0.85f, 0.45f, 0.12f, 1},
     {0.76f, 0.58f, 0.44f, 1},
     {0.2f, 0.15f, 0.1f, 1},
     false,
     false},
    {"king",
     {0.45f, 0.12f, 0.45f, 1},
     {0.3f, 0.08f, 0.3f, 1},
     {0.82f, 0.64f, 0.5f, 1},
     {0.95f, 0.75f, 0.25f, 1},
     false,
     false},
};

// Parts hang from their joints: the torso rises from the hips, arms and legs
// hang down from shoulder and hip, the head sits on the neck.
engine::MeshRef torso(const CharacterLook& l) {
    MeshBuilder b;
    b.textured = false;
    b.setColor(l.shirt);
    // Centred at 0.28 and 0.56 high, so the chest runs from the hip joint at 0 up to 0.56.
    b.box({0, 0.28f, 0}, {0.42f, 0.56f, 0.24f});
    b.setColor(l.trousers);
    b.box({0, 0.0f, 0}, {0.38f, 0.14f, 0.22f});
    if (l.vest) {
        b.setColor(l.shirt * 0.7f);
        // A little wider and deeper than the shirt box, so its sides stand 1 to 1.5 cm proud
        // instead of sharing a plane and flickering.
        b.box({0, 0.32f, 0}, {0.44f, 0.36f, 0.27f});
        b.setColor(0.2f, 0.2f, 0.18f);
        for (float x : {-0.1f, 0.0f, 0.1f}) b.box({x, 0.2f, -0.14f}, {0.08f, 0.1f, 0.03f});
    }
    if (l.name == "king") {
        b.setColor(l.shirt * 0.8f);
        b.box({0, -0.25f, 0}, {0.5f, 0.5f, 0.32f});  // the robe's skirt
        b.setColor(0.95f, 0.75f, 0.25f);
        b.box({0, 0.1f, -0.125f}, {0.44f, 0.05f, 0.02f});
    }
    return b.build(l.name + "_torso");
}

engine::MeshRef head(const CharacterLook& l) {
    MeshBuilder b;
    b.textured = false;
    b.setColor(l.skin);
    b.box({0, 0.05f, 0}, {0.1f, 0.1f, 0.1f});  // neck
    b.box({0, 0.2f, 0}, {0.22f, 0.25f, 0.24f});
    b.setColor(0.1f, 0.1f, 0.1f);
    // The face ends at z = -0.12; the eyes reach -0.126 and so show just in front of it.
    for (float x : {-0.05f, 0.05f}) b.box({x, 0.23f, -0.121f}, {0.035f, 0.025f, 0.01f});
    b.setColor(l.headgear);
    if (l.helmet) {
        b.box({0, 0.34f, 0}, {0.27f, 0.1f, 0.29f});
        b.box({0, 0.29f, 0}, {0.29f, 0.04f, 0.31f});
    } else if (l.name == "officer") {
        b.box({0, 0.35f, 0}, {0.26f, 0.08f, 0.26f});
        b.box({0, 0.31f, -0.16f}, {0.2f, 0.02f, 0.1f});
    } else {
        b.box({0, 0.33f, 0.01f}, {0.23f, 0.06f, 0.25f});  // hair or cap
    }
    return b.build(l.name + "_head");
}

engine::MeshRef arm(const CharacterLook& l) {
    MeshBuilder b;
    b.textured = false;
    b.setColor(l.shirt);
    // The boxes overlap so no gap shows: the upper arm ends at -0.33, the forearm starts at -0.31
    // and ends at -0.57, the hand starts at -0.56.
    b.box({0, -0.16f, 0}, {0.12f, 0.34f, 0.12f});
    b.box({0, -0.44f, 0}, {0.11f, 0.26f, 0.11f});
    b.setColor(l.skin);
    b.box({0, -0.61f, 0}, {0.09f, 0.1f, 0.1f});
    return b.build(l.name + "_arm");
}

engine::MeshRef leg(const CharacterLook& l) {
    MeshBuilder b;
    b.textured = false;
    b.setColor(l.trousers);
    b.box({0, -0.42f, 0}, {0.16f, 0.84f, 0.17f});
    b.setColor(0.14f, 0.12f, 0.1f);
    // The boot goes on from the leg's end at -0.84 down to -0.96, which is how high the hip joint
    // must be for the sole to touch the ground. It is shifted towards -z to give toes.
    b.box({0, -0.9f, -0.04f}, {0.17f, 0.12f, 0.27f});
    return b.build(l.name + "_leg");
}

engine::MeshRef monster() {
    // A hunched brute three metres tall with horns and long arms, in one piece.
    MeshBuilder b;
    b.textured = false;
    const glm::vec4 hide{0.34f, 0.4f, 0.3f, 1}, belly{0.5f, 0.52f, 0.4f, 1};
    b.setColor(hide);
    for (float x : {-0.45f, 0.45f}) b.box({x, 0.65f, 0}, {0.45f, 1.3f, 0.5f});
    // The turn is about the origin on the ground, not the body's middle, so it also carries the
    // body forward: the centre given as (0, 1.9, 0.5) ends near (0, 1.93, -0.35), above and
    // slightly ahead of the legs.
    b.transform = glm::rotate(glm::mat4(1.0f), glm::radians(-25.0f), glm::vec3(1, 0, 0));
    b.box({0, 1.9f, 0.5f}, {1.6f, 1.4f, 1.0f});
    b.setColor(belly);
    b.box({0, 1.7f, 0.0f}, {1.1f, 1.0f, 0.2f});
    // The transform applies to whatever is added next, so it is reset before the upright head.
    b.transform = glm::mat4(1.0f);
    b.setColor(hide);
    b.box({0, 2.75f, -0.55f}, {0.75f, 0.6f, 0.7f});
    b.setColor(0.9f, 0.85f, 0.7f);
    for (float s : {-1.0f, 1.0f}) {
        // The horn is tilted about its own base first and then moved onto the head; the other
        // order would swing it around the origin.
        b.transform = glm::translate(glm::mat4(1.0f), {0.3f * s, 3.0f, -0.5f}) *
                      glm::rotate(glm::mat4(1.0f), glm::radians(-35.0f * s), glm::vec3(0, 0, 1));
        b.cone({0, 0, 0}, 0.09f, 0.5f, 5);
    }
    b.transform = glm::mat4(1.0f);
    b.setColor(1.0f, 0.3f, 0.1f);
    for (float x : {-0.17f, 0.17f}) b.box({x, 2.82f, -0.91f}, {0.1f, 0.06f, 0.02f});
    b.setColor(hide * 0.9f);
    for (float x : {-1.0f, 1.0f}) {
        b.box({x, 1.8f, -0.2f}, {0.35f, 1.2f, 0.35f});
        b.box({x * 1.05f, 0.95f, -0.35f}, {0.32f, 0.9f, 0.32f});
        b.setColor(0.9f, 0.85f, 0.7f);
        b.box({x * 1.05f, 0.45f, -0.45f}, {0.36f, 0.15f, 0.4f});
        // Back to the hide colour, or the second arm would come out in the colour of the first
        // one's hand.
        b.setColor(hide * 0.9f);
    }
    return b.build("monster");
}
}  // namespace

const CharacterLook& characterLook(const std::string& name) {
    for (const CharacterLook& l : kLooks)
        if (l.name == name) return l;
    return kLooks[0];
}

void registerCharacterArt(ArtLibrary& art) {
    for (const CharacterLook& l : kLooks) {
        // Holding the row by reference is sound because the table is static and outlives any
        // library.
        art.addMesh(l.name + "_torso", [&l] { return torso(l); });
        art.addMesh(l.name + "_head", [&l] { return head(l); });
        art.addMesh(l.name + "_arm", [&l] { return arm(l); });
        art.addMesh(l.name + "_leg", [&l] { return leg(l); });
    }
    art.addMesh("monster", monster);
}

}  // namespace game::art
