/*
 * Takes damage until the hit points run out, then hands the body to physics once. ApplyDamage
 * alerts the brain only when the player is the source, and calls die on the fatal blow, after
 * which dead_ turns further damage away.
 */
#include "kit/CharacterDamage.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "kit/AI.h"
#include "kit/NPCAttackInterface.h"

namespace kit {

AI* CharacterDamage::brain() const {
    return entity().getComponent<AI>();
}

void CharacterDamage::onSceneStarted() {
    if (!ragdollBodies.empty()) return;
    // The search starts at the children, so a rigid body on the character's own entity is not
    // gathered as a limb.
    for (engine::Transform* child : transform().children())
        for (engine::RigidBody* rb :
             child->entity().getComponentsInChildren<engine::RigidBody>(true))
            ragdollBodies.push_back(rb);
}

void CharacterDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                  engine::Transform* attacker, bool isPlayer, bool isExplosion,
                                  engine::RigidBody* hitBody, float bodyForce) {
    (void)attackerPos;
    (void)attacker;
    (void)isExplosion;
    if (dead_ || damage <= 0.0f) return;
    hitPoints -= damage;
    if (isPlayer)
        if (AI* ai = brain()) ai->noticeAttack();
    if (hitPoints <= 0.0f) die(attackDir, hitBody, bodyForce);
}

void CharacterDamage::die(glm::vec3 attackDir, engine::RigidBody* hitBody, float bodyForce) {
    dead_ = true;
    if (AI* ai = brain()) {
        ai->StopCharacter();
        // HitZone::alive reads this enabled state, so the zones count as dead from here on.
        ai->setEnabled(false);
    }
    if (auto* gun = entity().getComponent<NPCAttackInterface>()) gun->StopCharacter();
    if (auto* capsule = entity().getComponent<engine::CharacterController>())
        capsule->setEnabled(false);
    if (ragdollBodies.empty()) {
        log().info(entity().name() + " died without a rag doll");
        return;
    }
    // The parts must be dynamic before the push below, because a kinematic body does not respond
    // to forces.
    for (engine::RigidBody* rb : ragdollBodies) rb->setKinematic(false);
    // A direction of almost no length cannot be normalized, so such a blow gives no push.
    if (hitBody && glm::length(attackDir) > 1e-5f)
        hitBody->addForce(glm::normalize(attackDir) * bodyForce, engine::ForceMode::Impulse);
    ragdoll_ = true;
    if (onDeath) onDeath(*this);
}

}  // namespace kit
