#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
class RigidBody;
}  // namespace engine

namespace kit {

class AI;

// A character's hit points and death. On death the brain and the gun stop and
// the body becomes a rag doll: its parts' rigid bodies stop following the
// animation and fall. At that moment, once per character, `onDeath` reports the
// death; a character with no rag-doll parts dies without a report.
class CharacterDamage : public engine::Component {
  public:
    float hitPoints = 100.0f;
    bool victom = false;     // the mission's main target
    bool isMonster = false;  // the monster whose death completes the special objective
    // Parts that fall on death; gathered from the children when left empty.
    std::vector<engine::RigidBody*> ragdollBodies;
    std::function<void(CharacterDamage&)> onDeath;

    void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                     engine::Transform* attacker, bool isPlayer, bool isExplosion,
                     engine::RigidBody* hitBody, float bodyForce);
    bool dead() const { return dead_; }
    bool isRagdoll() const { return ragdoll_; }
    // The brain on this character, if any.
    AI* brain() const;

    void onSceneStarted() override;

  private:
    void die(glm::vec3 attackDir, engine::RigidBody* hitBody, float bodyForce);

    bool dead_ = false;
    bool ragdoll_ = false;
};

}  // namespace kit
