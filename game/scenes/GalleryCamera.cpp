#include "game/scenes/GalleryCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

namespace game {

void GalleryCamera::onSceneStarted() {
    // Euler angles come back as 0..360; looking down 8 degrees must read as -8.
    auto signedAngle = [](float d) { return d > 180.0f ? d - 360.0f : d; };
    const glm::vec3 e = transform().eulerAngles();
    pitch = signedAngle(e.x);
    yaw = signedAngle(e.y);
}

void GalleryCamera::update() {
    const auto& in = input();
    platform().setCursorLocked(in.getMouseButton(1));
    const float dt = time().unscaledDeltaTime;
    // The look axes are rates: 1 turns the camera lookSpeed degrees a second.
    yaw -= in.axis("look x") * lookSpeed * dt;
    pitch = std::clamp(pitch + in.axis("look y") * lookSpeed * dt, -85.0f, 85.0f);
    transform().setEulerAngles({pitch, yaw, 0.0f});
    const float up = (in.getKey("space") ? 1.0f : 0.0f) - (in.getKey("c") ? 1.0f : 0.0f);
    const glm::vec3 move = transform().forward() * in.axis("move y") +
                           transform().right() * in.axis("move x") + glm::vec3(0, up, 0);
    transform().setPosition(transform().position() + move * speed * dt);
}

}  // namespace game
