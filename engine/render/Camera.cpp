/*
 * Converts between world points and screen pixels through the entity's transform and the engine's
 * screen size. Both are read on each call, so results follow a resize or a moved camera at once.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

float Camera::aspect() const {
    const Screen& s = entity().engine().screen();
    // A screen with no height gets a square aspect, avoiding a division by zero.
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    return transform().worldToLocalMatrix();
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const Screen& s = entity().engine().screen();
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point level with the camera has w of 0; the tiny substitute keeps the division finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    // View space looks down negative z, hence the sign flip. An ndc x of 0 on a 1920 wide screen
    // lands at 960.
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(s.width),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(s.height), -view.z};
}

Ray Camera::screenPointToRay(const glm::vec2& p) const {
    const Screen& s = entity().engine().screen();
    const glm::vec2 ndc{p.x / static_cast<float>(s.width) * 2.0f - 1.0f,
                        p.y / static_cast<float>(s.height) * 2.0f - 1.0f};
    // Half the picture's height at distance 1: about 0.577 for 60 degrees.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local{ndc.x * tanHalf * aspect(), ndc.y * tanHalf, -1.0f};
    return {transform().position(), glm::normalize(transform().transformDirection(local))};
}

bool Camera::inView(const glm::vec3& world) const {
    const glm::vec3 p = worldToScreenPoint(world);
    const Screen& s = entity().engine().screen();
    // The depth test is needed because points behind the camera can also project onto the screen.
    return p.z > nearClipPlane && p.z < farClipPlane && p.x >= 0 &&
           p.x <= static_cast<float>(s.width) && p.y >= 0 && p.y <= static_cast<float>(s.height);
}

Camera* Camera::main(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>()) {
        if (c->entity().compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine
