#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Makes the collider on the same entity a moving body. Dynamic bodies are moved
// by the world and write their pose back to the entity after each fixed step;
// kinematic ones follow their entity and push dynamic bodies out of the way.
// Commands (forces, velocities) take effect at the next fixed step.
class RigidBody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool freezeRotation = false;  // no rotation from contacts (upright characters)
    bool neverSleep = false;
    // Swept against the world between steps, so a fast small body (a bullet) cannot pass
    // through a thin one without touching it.
    bool continuousCollision = false;

    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const glm::vec3& w);

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                            ForceMode mode = ForceMode::Force);
    // A push away from `position` that fades to nothing at `radius`; `upwardsModifier`
    // lifts the push's origin below the body so things thrown by a blast also rise.
    void addExplosionForce(float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Places the body at once (kinematic bodies sweep contacts from there in the next step).
    void movePosition(const glm::vec3& position);
    void moveRotation(const glm::quat& rotation);

    // The centre of mass in world space as of the last step.
    glm::vec3 worldCenterOfMass() const;
    bool isSleeping() const { return sleeping_; }
    void wakeUp() { wakeRequested_ = true; }

    void onEnabled() override;
    void onDisabled() override;

  private:
    friend class Physics;
    void refreshCollider();

    bool kinematic_ = false;
    bool sleeping_ = false;
    bool wakeRequested_ = false;
    bool hasWorldCenter_ = false;
    glm::vec3 worldCenter_{0.0f};
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    // Accumulated until the next step: continuous forces and torques, and impulses.
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 impulse_{0.0f};
    glm::vec3 angularImpulse_{0.0f};
};

}  // namespace engine
