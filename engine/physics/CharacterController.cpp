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
constexpr float kFootingMargin = 0.1f;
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

// The box the sweeps of a standing character's move can reach: the capsule, the step snap
// below it and the skin, with room to spare.
std::uint64_t CharacterController::groundContents(const glm::vec3& centre) const {
    const float r = scaledRadius() + skinWidth + kFootingMargin;
    const float up = lowerCapOffset() + scaledRadius() + skinWidth + kFootingMargin;
    const float down = up + stepOffset + std::abs(footing_.motion.y);
    Physics& world = Physics::of(engine());
    return world.contentsOf(centre - glm::vec3(r, down, r), centre + glm::vec3(r, up, r),
                            world.collisionMask(entity().layer()), &transform());
}

bool CharacterController::keepsItsFooting(const glm::vec3& motion) const {
    const Footing& f = footing_;
    if (!f.kept || !grounded_ || motion != f.motion) return false;
    if (transform().changedAt() != f.transformAt) return false;
    if (radius != f.radius || height != f.height || center != f.center ||
        stepOffset != f.stepOffset || slopeLimit != f.slopeLimit || skinWidth != f.skinWidth)
        return false;
    Physics& world = Physics::of(engine());
    if (world.collisionMask(entity().layer()) != f.mask) return false;
    const glm::vec3 s = transform().lossyScale();
    const glm::vec3 centre = transform().position() + transform().rotation() * (center * s);
    return groundContents(centre) == f.contents;
}

void CharacterController::rememberFooting(const glm::vec3& motion, const glm::vec3& centre) {
    Footing& f = footing_;
    f.kept = true;
    f.motion = motion;
    f.transformAt = transform().changedAt();
    f.mask = Physics::of(engine()).collisionMask(entity().layer());
    f.radius = radius;
    f.height = height;
    f.center = center;
    f.stepOffset = stepOffset;
    f.slopeLimit = slopeLimit;
    f.skinWidth = skinWidth;
    f.contents = groundContents(centre);
}

unsigned CharacterController::move(const glm::vec3& motion) {
    if (keepsItsFooting(motion)) {
        velocity_ = glm::vec3(0.0f);
        flags_ = Below;
        return flags_;
    }
    footing_.kept = false;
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
    transform().setPosition(transform().position() + moved);
    const float dt = time().deltaTime;
    velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
    grounded_ = (flags & Below) != 0;
    flags_ = flags;
    // Only a press straight down that found the ground right where he stood is kept: anything
    // that moved him, or a step or slope taken, is swept afresh next time.
    if (flags == Below && moved == glm::vec3(0.0f) && !walking && motion.y <= 0.0f)
        rememberFooting(motion, centre);
    return flags;
}

}  // namespace engine
