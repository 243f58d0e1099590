#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "kit/NPCAttackInterface.h"

namespace engine {
class Entity;
}

namespace kit {

class AI;

// A plain soldier's rifle: bursts of hitscan shots at the brain's last sight of
// its target, with a random aim error. One ray per shot; it hurts what it meets.
class SoldierAttack : public engine::Component, public NPCAttackInterface {
  public:
    float damage = 8.0f;     // each shot deals damage .. 2 x damage
    float fireRate = 0.12f;  // seconds between shots of a burst
    int burstShots = 3;
    float inaccuracy = 0.5f;  // half-width of the aim error, world units, per axis
    engine::ClipRef fireSound;
    engine::Entity* muzzleFlash = nullptr;  // tracers start here; its renderer flashes per shot
    float flashTime = 0.05f;

    int shotsFired() const { return totalShots_; }

    void Fire() override;
    void StopCharacter() override;

    void onSceneStarted() override;
    void update() override;
    void lateUpdate() override;

  private:
    void fireOneShot();

    AI* brain_ = nullptr;
    std::vector<engine::RaycastHit> hits_;
    int burstLeft_ = 0;
    double lastShot_ = -1e9;
    int totalShots_ = 0;
};

}  // namespace kit
