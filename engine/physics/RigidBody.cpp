/*
 * Stores what callers ask of a body until the physics world, a friend class, takes it up: forces
 * and impulses add up, while a set velocity overwrites the last one and raises a flag. Kinematic
 * bodies refuse forces. Enabling, disabling or switching kinematic makes the world refresh the
 * entity, whereas moves go straight to the transform.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // Clears motion and gathered pushes, so none from before the switch is left when the body
    // turns dynamic again.
    if (kinematic) {
        velocity_ = angularVelocity_ = glm::vec3(0.0f);
        force_ = torque_ = impulse_ = angularImpulse_ = glm::vec3(0.0f);
    }
    refreshCollider();
}

void RigidBody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    velocitySet_ = true;
    wakeRequested_ = true;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
    wakeRequested_ = true;
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    if (kinematic_) return;
    // The floor keeps a zero or negative mass from cancelling or reversing the mass-scaled modes.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * m;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        // A change of 3 on a mass of 2 is stored as an impulse of 6.
        case ForceMode::VelocityChange:
            impulse_ += force * m;
            break;
    }
    wakeRequested_ = true;
}

void RigidBody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (kinematic_) return;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        torque_ += torque;
    else
        angularImpulse_ += torque;
    wakeRequested_ = true;
}

glm::vec3 RigidBody::worldCenterOfMass() const {
    // Until a centre is recorded, the entity's position stands in for it.
    return hasWorldCenter_ ? worldCenter_ : transform().position();
}

void RigidBody::addForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
    if (kinematic_) return;
    addForce(force, mode);
    // A force whose line runs through the centre of mass gives a zero cross product, hence no
    // spin.
    if (!freezeRotation) addTorque(glm::cross(position - worldCenterOfMass(), force), mode);
}

void RigidBody::addExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (kinematic_ || radius <= 0.0f) return;
    glm::vec3 origin = position;
    // Only the direction uses the lowered origin; reach and fade are still measured from the given
    // position.
    origin.y -= upwardsModifier;
    const glm::vec3 centre = worldCenterOfMass();
    glm::vec3 away = centre - origin;
    const float distance = glm::length(centre - position);
    if (distance > radius) return;
    const float len = glm::length(away);
    // At the origin itself there is no direction to normalise, so the push goes straight up.
    away = len > 1e-5f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
    // At distance 2.5 of radius 10, 0.75 of the force remains.
    addForce(away * force * (1.0f - distance / radius), mode);
}

void RigidBody::movePosition(const glm::vec3& position) {
    transform().setPosition(position);
}
void RigidBody::moveRotation(const glm::quat& rotation) {
    transform().setRotation(rotation);
}

void RigidBody::refreshCollider() {
    if (Physics* world = Physics::find(engine())) world->refreshEntity(entity());
}

void RigidBody::onEnabled() {
    refreshCollider();
}
void RigidBody::onDisabled() {
    refreshCollider();
}

}  // namespace engine
