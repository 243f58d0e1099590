/*
 * Enters a collider in its engine's physics world, queues rebuilds and takes it out when disabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {

RigidBody* Collider::attachedRigidbody() const {
    return entity().getComponent<RigidBody>();
}

void Collider::refresh() {
    if (isActiveAndEnabled()) Physics::of(engine()).refresh(*this);
}

void Collider::onEnabled() {
    Physics::of(engine()).attach(*this);
}

void Collider::onDisabled() {
    // find, unlike of, never makes a world just to leave it.
    if (Physics* world = Physics::find(engine())) world->detach(*this);
}

}  // namespace engine
