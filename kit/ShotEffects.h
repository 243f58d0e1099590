#pragma once

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace kit {

// What a shot looks and sounds like where it lands. The game provides one on the
// player's weapon object (its weapon effects); every shooter in the scene uses it.
class ShotEffects {
  public:
    virtual ~ShotEffects() = default;
    // Surface effect and sound at a hit; `npcAttack` for enemy fire, `melee` for blades.
    virtual bool ImpactEffects(engine::Collider* hitcol, glm::vec3 hitPoint, bool NpcAttack,
                               bool meleeAttack, glm::vec3 rayNormal) = 0;
    // A bullet hole on the surface (the player's shots only).
    virtual void BulletMarks(const engine::RaycastHit& hit, bool meleeAttack) = 0;
    virtual void BulletTracers(glm::vec3 direction, glm::vec3 position, float tracerDist,
                               float tracerDistSwim, bool isPlayer) = 0;
    virtual void ExplosionEffect(glm::vec3 position) = 0;
};

}  // namespace kit
