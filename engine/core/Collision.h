#pragma once

#include <glm/glm.hpp>

namespace engine {

class Entity;
class Collider;

// What a component learns about a contact in its collision callback.
struct Collision {
    Entity* other = nullptr;
    Collider* otherCollider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
