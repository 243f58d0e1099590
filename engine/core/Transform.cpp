/*
 * Stores poses relative to the parent and works out world poses on demand. World setters convert
 * their value into the parent's space and go through the local setters, which advance a shared
 * clock when something changes. World matrices and rotations are cached with a clock reading and
 * reused until this transform or an ancestor has a later change. Reparenting and reordering edit
 * the parent's child list and advance the same clock.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Entity.h"

namespace engine {

const Lifetime& Transform::lifetime() const {
    return owner_.lifetime();
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Quaternion products apply the rightmost factor first. The Y, X, Z order matches the
    // extraction in toEuler, so the two must change together.
    return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(q), yaw, pitch, roll);
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line.
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // A hair below zero wraps to 360; it means 0.
        return w >= 360.0f - 1e-3f ? 0.0f : w;
    };
    return {wrap(glm::degrees(pitch)), wrap(glm::degrees(yaw)), wrap(glm::degrees(roll))};
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

std::uint64_t Transform::changedAt() const {
    std::uint64_t latest = changed_;
    // A change is not pushed down to the children; each reader looks up the chain instead, so
    // setters stay cheap and reads cost one step per ancestor.
    for (const Transform* t = parent_; t; t = t->parent_) latest = std::max(latest, t->changed_);
    return latest;
}

glm::mat4 Transform::localToWorldMatrix() const {
    // A copy stamped 12 is stale once a parent moves and is marked 13. The clock is shared by all
    // transforms, so changes elsewhere do not spoil the copy.
    if (worldMatrixAt_ != 0 && changedAt() <= worldMatrixAt_) return worldMatrix_;
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
    worldMatrixAt_ = clock_;
    return worldMatrix_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    // A transform's own rotation and scale do not affect where it sits, so only the parent's
    // matrix is applied.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (worldRotationAt_ != 0 && changedAt() <= worldRotationAt_) return worldRotation_;
    // Built from rotations alone, not taken from the matrix, so scale in the hierarchy does not
    // enter into it.
    worldRotation_ = parent_->rotation() * localRotation_;
    worldRotationAt_ = clock_;
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is only approximate under uneven scale:
    // a child turned 90 degrees about Z below a parent scaled (2, 1, 1) reports (2, 1, 1), though
    // its own Y axis is the one stretched.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(fromEuler(d));
}
glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    // fromEuler already returns a unit quaternion, so the normalizing setter is not needed.
    setLocalRotationExactly(fromEuler(d));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, -1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // In Self space the delta is turned but not scaled: one unit moves one world unit whatever the
    // scale.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = fromEuler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point, then the object itself by the same angle. About the origin
    // and +Y, 90 degrees takes (1, 0, 0) to (0, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking straight up or down: any perpendicular up will do.
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtRH aims -Z along f, which agrees with forward().
    setRotation(glm::quatLookAtRH(f, up));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    touch();
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the parent link changes, since it is computed through the
    // old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    // detachFromParent returns early for a root, so this touch is needed: under a parent last
    // changed long ago, the old cached world pose would still look current.
    touch();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        touch();
        // Divides out the new parent's scale: world scale 6 under a parent of 2 becomes local 3.
        // An axis where the parent's scale is 0 takes the world value undivided.
        localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    owner_.onParentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->entity().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Each path step matches direct children only. If the first "Arm" has no "Hand", the
        // search goes on to the next "Arm".
        if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after removal, so the list is one shorter: among four siblings 9 becomes 3, the last
    // place, and -1 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    // Siblings draw in this order: a move changes the picture though no pose changed.
    touch();
}

}  // namespace engine
