#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

namespace engine {

// A perspective view from its entity, looking along the entity's forward.
// Screen points are pixels with the origin at the bottom left.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
    int depth = 0;  // higher draws later, on top
    glm::vec4 backgroundColor{0.55f, 0.72f, 0.9f, 1.0f};

    float aspect() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // x, y in pixels; z is the distance in front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    Ray screenPointToRay(const glm::vec2& screenPoint) const;
    // Whether a world point is in front and inside the picture.
    bool inView(const glm::vec3& world) const;

    // The camera tagged "MainCamera" (active), else the first active camera.
    static Camera* main(const Engine& engine);
};

}  // namespace engine
