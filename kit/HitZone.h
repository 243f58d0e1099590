#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
class RigidBody;
}  // namespace engine

namespace kit {

class AI;
class CharacterDamage;

// One part of a character that shots can hit (head, chest, legs). Damage is
// scaled by the zone's multiplier and passed to the character. A zone with a
// `headShot` clip is a head.
class HitZone : public engine::Component {
  public:
    float damageMultiplier = 1.0f;
    engine::ClipRef headShot;
    AI* AIComponent = nullptr;
    CharacterDamage* characterDamage = nullptr;
    float bodyForce = 3.0f;  // push given to the part when the blow kills

    bool isHead() const { return headShot != nullptr; }
    // A living character: its brain is still running.
    bool alive() const;

    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                     engine::Transform* attacker, bool isPlayer, bool isExplosion);

    void onCreated() override;
};

}  // namespace kit
