/*
 * Models the helicopter's four meshes from boxes, cylinders and tubes, and registers a builder
 * function for each under the name by which the spawning code asks for it. The body and the wreck
 * share one hull routine, with a flag that chooses between whole and broken. Both rotors are
 * modelled around their own origin, so an entity can place them and spin them about it.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"

namespace game::art {

namespace {
const glm::vec4 kHull{0.3f, 0.34f, 0.28f, 1.0f};
const glm::vec4 kDark{0.12f, 0.13f, 0.13f, 1.0f};
const glm::vec4 kGlass{0.15f, 0.22f, 0.28f, 1.0f};

// An attack helicopter about 13 m long, nose towards -z, skids on y = 0.
void hull(MeshBuilder& b, const glm::vec4& hullColor, bool wrecked) {
    b.setColor(hullColor);
    b.box({0, 1.6f, 0}, {1.5f, 1.5f, 4.0f});
    b.box({0, 1.45f, -2.6f}, {1.1f, 1.1f, 1.4f});
    b.setColor(kGlass * (wrecked ? 0.4f : 1.0f));
    b.box({0, 2.05f, -2.2f}, {0.9f, 0.7f, 1.6f});
    b.box({0, 1.7f, -3.35f}, {0.8f, 0.6f, 0.4f});
    b.setColor(hullColor * 0.9f);
    if (!wrecked)
        b.box({0, 1.9f, 5.0f}, {0.45f, 0.5f, 6.0f});  // tail boom
    else
        b.box({0, 1.5f, 3.6f}, {0.45f, 0.5f, 3.2f});  // broken off short
    if (!wrecked) {
        b.box({0, 2.7f, 7.8f}, {0.15f, 1.6f, 0.9f});  // fin
        b.box({0, 2.0f, 7.6f}, {2.0f, 0.1f, 0.6f});
    }
    b.setColor(kDark);
    b.cylinder({0, 2.35f, 0}, 0.35f, 0.6f, 8);  // mast
    // The sign mirrors positions only; sizes stay positive, so the boxes keep their winding.
    for (float s : {-1.0f, 1.0f}) {
        b.box({0.75f * s, 0.1f, 0}, {0.08f, 0.08f, 3.6f});
        b.box({0.75f * s, 0.45f, -1.0f}, {0.06f, 0.7f, 0.06f});
        b.box({0.75f * s, 0.45f, 1.0f}, {0.06f, 0.7f, 0.06f});
        // Stub wings with rocket pods.
        b.setColor(hullColor * 0.85f);
        b.box({1.4f * s, 1.5f, 0.2f}, {1.4f, 0.12f, 0.8f});
        // Also leaves the dark colour set for the next side's skid and for the chin gun after the
        // loop.
        b.setColor(kDark);
        b.tube({1.9f * s, 1.3f, 0.0f}, 0.22f, 1.4f, 8);
    }
    b.tube({0, 0.85f, -3.2f}, 0.06f, 1.2f, 6);  // chin gun
}

engine::MeshRef body() {
    MeshBuilder b;
    hull(b, kHull, false);
    return b.build("gunship_body");
}

engine::MeshRef rotor() {
    MeshBuilder b;
    b.setColor(kDark);
    b.cylinder({0, -0.1f, 0}, 0.3f, 0.2f, 8);
    for (int i = 0; i < 4; ++i) {
        b.transform = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * static_cast<float>(i)),
                                  glm::vec3(0, 1, 0));
        // The box runs from x = 0.1 to 7.1, starting inside the hub of radius 0.3, so each quarter
        // turn adds one blade.
        b.box({3.6f, 0, 0}, {7.0f, 0.05f, 0.35f});
    }
    return b.build("gunship_rotor");
}

engine::MeshRef tailRotor() {
    MeshBuilder b;
    b.setColor(kDark);
    for (int i = 0; i < 2; ++i) {
        b.transform = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * static_cast<float>(i)),
                                  glm::vec3(1, 0, 0));
        // Centred on the axis, each bar makes two opposite blades, so two bars at right angles
        // give four.
        b.box({0, 0, 0}, {0.05f, 1.6f, 0.18f});
    }
    return b.build("gunship_tail_rotor");
}

engine::MeshRef wreck() {
    MeshBuilder b;
    // Lying on its side, burnt, a rotor blade bent into the ground.
    b.transform = glm::translate(glm::mat4(1.0f), {0, 0.4f, 0}) *
                  glm::rotate(glm::mat4(1.0f), glm::radians(70.0f), glm::vec3(0, 0, 1)) *
                  glm::translate(glm::mat4(1.0f), {0, -1.6f, 0});
    // The transform applies right to left: the hull's middle drops from y = 1.6 to the origin,
    // rolls 70 degrees about z there, then rises by 0.4.
    hull(b, {0.14f, 0.14f, 0.13f, 1.0f}, true);
    b.transform = glm::mat4(1.0f);
    b.setColor(0.1f, 0.1f, 0.1f);
    b.transform = glm::translate(glm::mat4(1.0f), {-2.5f, 0.3f, -1.0f}) *
                  glm::rotate(glm::mat4(1.0f), glm::radians(25.0f), glm::vec3(0, 0, 1));
    b.box({-2.0f, 0, 0}, {4.5f, 0.05f, 0.35f});
    b.transform = glm::mat4(1.0f);
    b.setColor(0.2f, 0.2f, 0.19f);
    for (int i = 0; i < 6; ++i) {
        // Debris lies 1.1 radians apart on an ellipse; the sixth piece is at 5.5, short of a full
        // turn (6.28), so none lands on the first.
        const float a = static_cast<float>(i) * 1.1f;
        b.box({std::cos(a) * 3.5f, 0.1f, std::sin(a) * 3.0f + 1.0f}, {0.5f, 0.2f, 0.3f});
    }
    return b.build("gunship_wreck");
}
}  // namespace

void registerGunshipArt(ArtLibrary& art) {
    art.addMesh("gunship_body", body);
    art.addMesh("gunship_rotor", rotor);
    art.addMesh("gunship_tail_rotor", tailRotor);
    art.addMesh("gunship_wreck", wreck);
}

}  // namespace game::art
