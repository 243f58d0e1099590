#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class RigidBody;
class Entity;
class Transform;

// One surface a ray or a sweep met.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    Entity* entity() const;
    Transform* transform() const;
    // The rigid body on the collider's entity, if any.
    RigidBody* rigidbody() const;
};

// Whether queries meet trigger colliders.
enum class QueryTriggers { Ignore, Collide };

}  // namespace engine
