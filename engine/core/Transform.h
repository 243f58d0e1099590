#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Entity;
class Lifetime;

enum class Space { Self, World };

// Position, rotation and scale of an entity in a parent/child hierarchy.
// Right-handed, Y up, forward is -Z. Euler angles are degrees, applied as
// roll (Z), then pitch (X), then yaw (Y).
class Transform {
  public:
    explicit Transform(Entity& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& entity() const { return owner_; }
    // A transform lives exactly as long as its entity; this is what a Handle<Transform> watches.
    const Lifetime& lifetime() const;

    glm::vec3 localPosition() const { return localPosition_; }
    // Setting a pose it already has changes nothing: a still world (a paused mission whose
    // figures hold their poses every frame) is not drawn again for it.
    void setLocalPosition(const glm::vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        touch();
    }
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& r) { setLocalRotationExactly(glm::normalize(r)); }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        touch();
    }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as moving an object under a new parent usually wants.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Finds a descendant by name or by a path of names ("Arm/Hand").
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // When this transform or one above it last changed, on a clock that only moves forward:
    // whoever keeps a copy of a world pose compares it with the clock reading of its copy.
    std::uint64_t changedAt() const;
    static std::uint64_t clock() { return clock_; }

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

  private:
    void detachFromParent();
    void setLocalRotationExactly(const glm::quat& r) {
        if (r == localRotation_) return;
        localRotation_ = r;
        touch();
    }
    void touch() { changed_ = ++clock_; }

    static inline std::uint64_t clock_ = 0;

    Entity& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::uint64_t changed_ = ++clock_;
    // The world matrix as of `worldMatrixAt_` on the clock (0: never worked out).
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable std::uint64_t worldMatrixAt_ = 0;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t worldRotationAt_ = 0;
    std::vector<Transform*> children_;
};

}  // namespace engine
