#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Layers.h"

namespace engine {
class Entity;
class RigidBody;
class Transform;
}  // namespace engine

namespace kit {
class ExplosiveObject;
class FPSWalker;
}  // namespace kit

namespace game {

class NPCAttackHeli;

// A gunship's flight: it chases a ring of waypoints that travels with the player, spins its
// rotors, and lets its gun fire while the player is inside the firing ring and ahead of the
// nose. The kit's explosive on its body destroys it.
class HeliControler : public engine::Component {
  public:
    engine::Entity* playerObj = nullptr;
    engine::Transform* playerTransform = nullptr;
    kit::FPSWalker* FPSWalker = nullptr;
    glm::vec3 lastVisibleTargetPosition{0.0f};
    float targetEyeHeight = 0.5f;
    engine::Transform* target = nullptr;
    engine::LayerMask searchMask = 0;
    NPCAttackHeli* attackHeli = nullptr;
    float eyeHeight = 1.8f;
    float setDirectionRadious = 0.0f;
    float startFireRadiousMax = 0.0f;
    float startFireRadiousMin = 0.0f;
    engine::Transform* topRotor = nullptr;
    engine::Transform* backRotor = nullptr;
    float rotationSpeed = 500.0f;
    bool isDestroyed = false;
    bool startFire = false;
    bool setDirection = false;
    bool dirTowardsTarget = false;
    bool notMoving = false;
    // The ring leaves the gunship on creation and becomes a root of its own, so either may be
    // freed first when the scene unloads: the gunship holds it, and its points, by handle.
    engine::Handle<engine::Transform> waypointsHoder;
    std::vector<engine::Handle<engine::Transform>> waypoints;
    float waypointRadius = 1.5f;
    float damping = 0.1f;
    bool loop = false;
    float speed = 1.5f;
    bool faceHeading = true;
    engine::Transform* tempLookAt = nullptr;
    glm::vec3 currentHeading{0.0f};
    glm::vec3 targetHeading{0.0f};
    glm::vec3 currentHeadingRotation{0.0f};
    glm::vec3 targetHeadingRotation{0.0f};
    int targetwaypoint = 0;
    engine::Transform* xform = nullptr;
    bool useRigidbody = false;
    engine::RigidBody* rigidmember = nullptr;

    // The wreck and the fire shown after the blast (on the body, switched on by the wreck
    // sequence).
    engine::Entity* heliParticals = nullptr;
    // Falls free of the body as a root of its own, and removes itself in time.
    engine::Handle<engine::Entity> destroyedHelicopter;

    void onCreated() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroyed() override;

    // The body's explosive went off: flight, rotors and firing stop, `onShotDown` reports it
    // (to the mission's tally, which may call in a replacement), and the wreck sequence runs.
    void onExplosion(kit::ExplosiveObject& body);
    // Wired by the scene that places the gunship, as soldiers' deaths are.
    std::function<void(HeliControler&)> onShotDown;

    // The rings' layer mask: world, characters' bodies, the player, hit zones, lean collider.
    static constexpr engine::LayerMask kSearchMask = 1059841u;

  private:
    void findPlayer();
    bool idle() const { return isDestroyed || !target || notMoving; }
    engine::Routine wreckSequence(kit::ExplosiveObject* body);
};

}  // namespace game
