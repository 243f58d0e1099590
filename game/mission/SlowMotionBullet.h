#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Entity;
class RigidBody;
class Transform;
}  // namespace engine

namespace kit {
class FPSPlayer;
}

namespace game {

class GamePlay;

// The bullet of a special shot, replayed in slow motion: it leaves the camera at rest,
// speeds up as it homes on the hit zone, and applies the shot's damage when it gets there.
// The slow motion lasts a moment after the hit, then time runs normally again and the HUD
// comes back. A bullet that never arrives gives up after `maxLifetime`.
//
// The player watches it: the view rides behind the bullet with the target ahead, and the
// flight is paced to take `flightRealSeconds` of real time whatever the distance, so a long
// shot is not a long wait. A click or the back key skips to the hit.
class SlowMotionBullet : public engine::Component {
  public:
    engine::RigidBody* rigidBody = nullptr;
    float maxLifetime = 5.0f;
    float lifetime = 0.0f;
    float maxSpeed = 30.0f;
    float accel = 20.0f;
    float speed = 0.0f;
    GamePlay* gp = nullptr;
    bool isHitEnemy = false;
    kit::FPSPlayer* FPSPlayerComponent = nullptr;
    // What the shot hit. The flight lasts seconds, in which that object may be freed: its
    // collider is watched, and the hit forgets it once it is gone.
    engine::RaycastHit hit;
    engine::Handle<engine::Collider> hitCollider;
    float damageAmt = 0.0f;
    // The slow tail after the hit is bulletDisableTime - 1 scaled seconds: half a second of
    // real time at a tenth of normal speed.
    float bulletDisableTime = 1.05f;
    float flightRealSeconds = 1.5f;
    // Where the view rides: this far behind the bullet and this far above its path.
    float chaseDistance = 1.6f;
    float chaseHeight = 0.35f;
    glm::vec3 directionArg{0.0f, 0.0f, -1.0f};
    engine::Transform* camera = nullptr;
    engine::Transform* myTransform = nullptr;
    bool isHeadshot = false;
    bool onceHeadshotCheck = true;
    bool hitOnce = false;
    std::function<void(engine::Entity&)> bulletHitParticle;
    // The bullet may outlive both: they are held by handle.
    engine::Handle<engine::Entity> hitparticle;
    engine::Handle<engine::Entity> decay;

    void setDamageValues(kit::FPSPlayer* FPSPlayerComponentFun, const engine::RaycastHit& hitFun,
                         float damageAmtFun, glm::vec3 directionArgFun,
                         engine::Transform* cameraFun, engine::Transform* myTransformFun,
                         bool isHeadshotFun);

    void onEnabled() override;
    // The flight moves once a frame rather than once a physics step: at a tenth of normal
    // speed the steps come five times a second and the view would jerk.
    void update() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::Entity& other) override;

    // The view follows the bullet (until time runs normally again).
    bool chasing() const { return chasing_; }

  private:
    void planFlight();
    void fly(float dt);
    void arrive();
    void skip();
    engine::Routine Closing();
    void endSlowMotion();
    void finish();

    glm::vec3 from_{0.0f};
    glm::vec3 aim_{0.0f};
    bool chasing_ = false;
    bool finished_ = false;
};

// A single-stage bullet of the same kind: it does not fly itself (its template moves it),
// and the first contact ends the slow motion; a "Flesh" contact applies the damage.
class CallRequiredFire : public engine::Component {
  public:
    GamePlay* gp = nullptr;
    bool isHitEnemy = false;
    kit::FPSPlayer* FPSPlayerComponent = nullptr;
    // What the shot hit. The flight lasts seconds, in which that object may be freed: its
    // collider is watched, and the hit forgets it once it is gone.
    engine::RaycastHit hit;
    engine::Handle<engine::Collider> hitCollider;
    float damageAmt = 0.0f;
    glm::vec3 directionArg{0.0f, 0.0f, -1.0f};
    engine::Transform* camera = nullptr;
    engine::Transform* myTransform = nullptr;

    void setDamageValues(kit::FPSPlayer* FPSPlayerComponentFun, const engine::RaycastHit& hitFun,
                         float damageAmtFun, glm::vec3 directionArgFun,
                         engine::Transform* cameraFun, engine::Transform* myTransformFun);

    void onEnabled() override;
    void update() override;
    void onTriggerEnter(engine::Entity& other) override;
};

// The hit zone's damage from a special shot, and the player's hit marker.
void applySlowMotionDamage(const engine::RaycastHit& hit, float amount, glm::vec3 direction,
                           engine::Transform* camera, engine::Transform* attacker,
                           kit::FPSPlayer* player, bool headShot = false);

}  // namespace game
