#pragma once

#include <glm/glm.hpp>

#include "engine/physics/CapsuleCollider.h"

namespace engine {

// An upright capsule moved only by move(): it slides along walls, climbs
// steps up to `stepOffset`, walks slopes up to `slopeLimit` and stands on the
// ground. Other bodies and rays meet it like any capsule on its entity's layer;
// it meets what that layer collides with.
class CharacterController : public CapsuleCollider {
  public:
    enum Flags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;

    bool movesKinematically() const override { return true; }

    // Moves by `motion` (world units) as far as the world allows; returns what it touched.
    unsigned move(const glm::vec3& motion);

    bool isGrounded() const { return grounded_; }
    unsigned collisionFlags() const { return flags_; }
    // Achieved velocity of the last move.
    glm::vec3 velocity() const { return velocity_; }

  private:
    glm::vec3 sweep(const glm::vec3& centre, const glm::vec3& delta, bool* hitSomething,
                    glm::vec3* normal, glm::vec3* point = nullptr) const;
    float scaledRadius() const;
    // From the capsule's centre down to the centre of its lower cap.
    float lowerCapOffset() const;
    glm::vec3 slide(glm::vec3 centre, glm::vec3 motion, unsigned& flags) const;

    bool grounded_ = false;
    unsigned flags_ = None;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine
