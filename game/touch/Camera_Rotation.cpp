#include "game/touch/Camera_Rotation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

// Our world turns the other way about both axes (a positive turn about the vertical looks
// left, about the side axis looks up), so the pad's angles are applied negated.
namespace {
glm::vec3 toWorldEuler(float pitch, float yaw) {
    return {-pitch, -yaw, 0.0f};
}
}  // namespace

void Camera_Rotation::onCreated() {
    onMessage("OnTouchBegan", [this] { follow(); });
    onMessage("OnTouchMoved", [this] { turn(); });
    onMessage("OnTouchEndedAnywhere", [this] { release(); });
}

void Camera_Rotation::onSceneStarted() {
    if (!player) return;
    const glm::vec3 e = player->eulerAngles();
    pitch = -e.x;
    yaw = -e.y;
    oRotation = e;
}

void Camera_Rotation::follow() {
    touch2Watch = currTouch;
}

void Camera_Rotation::turn() {
    const engine::Touch* watched = input().touch(touch2Watch);
    if (!watched || !player) return;
    const glm::vec2 d = watched->deltaPosition;
    const float dt = time().deltaTime;  // the physics step: this runs inside the dispatch
    const float sign = static_cast<float>(invertPitch);
    pitch = pitch - dt * (d.y * rotateSpeed * sign);
    yaw = yaw + dt * (d.x * rotateSpeed * sign);
    pitch = std::clamp(pitch, -kPitchLimit, kPitchLimit);
    player->setEulerAngles(toWorldEuler(pitch, yaw));
}

void Camera_Rotation::release() {
    if (touch2Watch == currTouch || input().touchCount() == 0) touch2Watch = kNoTouch;
}

}  // namespace game
