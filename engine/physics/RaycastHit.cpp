/*
 * Follows a hit's collider to its entity, transform and attached rigid body; each lookup gives
 * null when the hit has no collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

Entity* RaycastHit::entity() const {
    return collider ? &collider->entity() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}
RigidBody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace engine
