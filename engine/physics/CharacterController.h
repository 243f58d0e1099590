#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"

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

    bool repeatsAHeldMove(const glm::vec3& motion) const;
    void rememberHeldMove(const glm::vec3& motion, const glm::vec3& moved);
    std::uint64_t lastChangeInReach(const glm::vec3& centre, const glm::vec3& motion) const;

    bool grounded_ = false;
    unsigned flags_ = None;
    glm::vec3 velocity_{0.0f};

    // What the last move that left the character where it was depended on. Asked again with the
    // same motion, footing and shape, in a world whose bodies within reach are unchanged, the
    // sweeps would give the same answer: a man standing still costs no sweeps.
    struct HeldMove {
        bool valid = false;
        bool grounded = false;
        unsigned flags = None;
        glm::vec3 motion{0.0f};
        glm::vec3 moved{0.0f};  // below what the position can show, or nothing
        std::uint64_t transformAt = 0;
        std::uint64_t worldAt = 0;  // the world's change count when it was made
        LayerMask mask = 0;
        float radius = 0.0f, height = 0.0f, stepOffset = 0.0f, slopeLimit = 0.0f, skinWidth = 0.0f;
        glm::vec3 center{0.0f};
    };
    HeldMove held_;
};

}  // namespace engine
