/*
 * Passes hits on one body part to the character above it in the hierarchy, using links found among
 * the parents unless already set.
 */
#include "kit/HitZone.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/RigidBody.h"
#include "kit/AI.h"
#include "kit/CharacterDamage.h"

namespace kit {

void HitZone::onCreated() {
    if (!characterDamage) characterDamage = entity().getComponentInParent<CharacterDamage>();
    if (!AIComponent) AIComponent = entity().getComponentInParent<AI>();
}

bool HitZone::alive() const {
    // False without a brain as well as after death, when the brain is disabled.
    return AIComponent && AIComponent->enabled();
}

void HitZone::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                          engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    if (!characterDamage) return;
    // A multiplier of 3 turns 20 damage into 60.
    characterDamage->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker,
                                 isPlayer, isExplosion, entity().getComponent<engine::RigidBody>(),
                                 bodyForce);
}

}  // namespace kit
