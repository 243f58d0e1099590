/*
 * Counts hit points down and, once they are gone, frees the rigid body; without one, only the
 * fallen flag changes.
 */
#include "kit/FallingObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/RigidBody.h"

namespace kit {

void FallingObject::ApplyDamage(float damage) {
    if (fallen_ || damage <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    fallen_ = true;
    if (auto* rb = entity().getComponent<engine::RigidBody>()) {
        rb->setKinematic(false);
        rb->wakeUp();
    }
}

}  // namespace kit
