#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;
// Bullet's shapes reach a little past their sizes by their collision margins.
constexpr float kHeldMargin = 0.1f;
}  // namespace

float CharacterController::scaledRadius() const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    return radius * std::max(s.x, s.z);
}

float CharacterController::lowerCapOffset() const {
    const float s = std::abs(transform().lossyScale().y);
    return std::max(height * s * 0.5f - scaledRadius(), 0.0f);
}

glm::vec3 CharacterController::sweep(const glm::vec3& centre, const glm::vec3& delta,
                                     bool* hitSomething, glm::vec3* normal,
                                     glm::vec3* point) const {
    if (hitSomething) *hitSomething = false;
    const float distance = glm::length(delta);
    if (distance < kTiny) return centre;
    const glm::vec3 dir = delta / distance;
    const float r = scaledRadius();
    const glm::vec3 up(0.0f, lowerCapOffset(), 0.0f);
    Physics& world = Physics::of(engine());
    RaycastHit hit;
    if (!world.capsuleCast(centre - up, centre + up, r, dir, hit, distance + skinWidth,
                           world.collisionMask(entity().layer()), &transform()))
        return centre + delta;
    if (hitSomething) *hitSomething = true;
    if (normal) *normal = hit.normal;
    if (point) *point = hit.point;
    return centre + dir * std::max(hit.distance - skinWidth, 0.0f);
}

glm::vec3 CharacterController::slide(glm::vec3 centre, glm::vec3 motion, unsigned& flags) const {
    for (int i = 0; i < kSlideIterations && glm::length(motion) > kTiny; ++i) {
        bool hit = false;
        glm::vec3 n(0.0f);
        const glm::vec3 reached = sweep(centre, motion, &hit, &n);
        if (!hit) return reached;
        flags |= Sides;
        motion -= reached - centre;
        centre = reached;
        // Walls push sideways only: a steep face never lifts the character.
        n.y = 0.0f;
        const float len = glm::length(n);
        if (len < kTiny) break;
        n /= len;
        motion -= n * glm::dot(motion, n);
    }
    return centre;
}

// The latest change to the world within the box every sweep of a move can reach from `centre`:
// the capsule, the motion, the step lift and snap, and the skin, with room to spare.
std::uint64_t CharacterController::lastChangeInReach(const glm::vec3& centre,
                                                     const glm::vec3& motion) const {
    const float half = lowerCapOffset() + scaledRadius() + skinWidth + kHeldMargin;
    const float side =
        scaledRadius() + skinWidth + kHeldMargin + glm::length(glm::vec2(motion.x, motion.z));
    const float up = half + stepOffset + std::max(motion.y, 0.0f);
    const float down = half + stepOffset + std::max(-motion.y, 0.0f);
    return Physics::of(engine()).lastChangeWithin(centre - glm::vec3(side, down, side),
                                                  centre + glm::vec3(side, up, side));
}

bool CharacterController::repeatsAHeldMove(const glm::vec3& motion) const {
    const HeldMove& h = held_;
    if (!h.valid || motion != h.motion || grounded_ != h.grounded) return false;
    if (transform().changedAt() != h.transformAt) return false;
    if (radius != h.radius || height != h.height || center != h.center ||
        stepOffset != h.stepOffset || slopeLimit != h.slopeLimit || skinWidth != h.skinWidth)
        return false;
    if (Physics::of(engine()).collisionMask(entity().layer()) != h.mask) return false;
    const glm::vec3 s = transform().lossyScale();
    const glm::vec3 centre = transform().position() + transform().rotation() * (center * s);
    return lastChangeInReach(centre, motion) <= h.worldAt;
}

void CharacterController::rememberHeldMove(const glm::vec3& motion, const glm::vec3& moved) {
    HeldMove& h = held_;
    h.valid = true;
    h.motion = motion;
    h.moved = moved;
    h.grounded = grounded_;
    h.flags = flags_;
    h.transformAt = transform().changedAt();
    h.mask = Physics::of(engine()).collisionMask(entity().layer());
    h.radius = radius;
    h.height = height;
    h.center = center;
    h.stepOffset = stepOffset;
    h.slopeLimit = slopeLimit;
    h.skinWidth = skinWidth;
    h.worldAt = Physics::of(engine()).changeCount();
}

unsigned CharacterController::move(const glm::vec3& motion) {
    if (repeatsAHeldMove(motion)) {
        const float dt = time().deltaTime;
        velocity_ = dt > 0.0f ? held_.moved / dt : glm::vec3(0.0f);
        flags_ = held_.flags;
        return flags_;
    }
    held_.valid = false;
    const bool wasGrounded = grounded_;
    const glm::vec3 s = transform().lossyScale();
    const glm::vec3 start = transform().position() + transform().rotation() * (center * s);
    unsigned flags = None;
    glm::vec3 centre = start;
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const bool walking = glm::length(across) > kTiny;
    const float lift = grounded_ && walking ? stepOffset : 0.0f;

    // Up: the step lift and any upward motion.
    const float rise = lift + std::max(motion.y, 0.0f);
    float risen = 0.0f;
    if (rise > kTiny) {
        bool hit = false;
        const glm::vec3 reached = sweep(centre, {0.0f, rise, 0.0f}, &hit, nullptr);
        if (hit && motion.y > 0.0f) flags |= Above;
        risen = reached.y - centre.y;
        centre = reached;
    }
    // Across, sliding along what is in the way.
    centre = slide(centre, across, flags);
    // Down: undo the lift, fall, and keep to the ground when walking down a slope or a step.
    const float drop = std::min(risen, lift) + std::max(-motion.y, 0.0f) +
                       (grounded_ && motion.y <= 0.0f ? stepOffset : 0.0f);
    if (drop > kTiny) {
        bool hit = false;
        glm::vec3 n(0.0f, 1.0f, 0.0f);
        glm::vec3 at(0.0f);
        const glm::vec3 reached = sweep(centre, {0.0f, -drop, 0.0f}, &hit, &n, &at);
        // Standing on walkable ground, or on the edge of a step under the bottom cap.
        const float capCentre = reached.y - lowerCapOffset();
        const bool standing = hit && (n.y >= std::cos(glm::radians(slopeLimit)) ||
                                      at.y < capCentre - 0.5f * scaledRadius());
        if (standing) {
            flags |= Below;
            centre = reached;
        } else if (hit) {
            centre = reached;
            flags |= Sides;
        } else {
            // Nothing below within reach: only the real fall is taken, the snap is not.
            centre.y -= std::min(risen, lift) + std::max(-motion.y, 0.0f);
        }
    }
    const glm::vec3 moved = centre - start;
    const glm::vec3 from = transform().position();
    transform().setPosition(from + moved);
    const float dt = time().deltaTime;
    velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    grounded_ = (flags & Below) != 0;
    flags_ = flags;
    // A move that left him exactly where he was, from the same footing he now has, would do the
    // same again: a man standing on the ground, or held against a wall or a steep face. A shift
    // too small to change his position counts as none: the next move starts from the same place.
    if (transform().position() == from && grounded_ == wasGrounded) rememberHeldMove(motion, moved);
    return flags;
}

}  // namespace engine
