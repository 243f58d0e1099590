/*
 * Turns look input into a first-person view or an orbit round the player, once per late update.
 * The input, walker and player components are taken from playerObj at scene start, and without
 * playerObj nothing moves. In first person, yaw turns the player's body while pitch and recoil
 * tilt the camera in local space. lookAlong only stores angles, which the next late update
 * applies.
 */
#include "kit/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "kit/FPSPlayer.h"
#include "kit/FPSWalker.h"
#include "kit/InputControl.h"

namespace kit {

engine::Camera* CameraControl::camera() const {
    return entity().getComponent<engine::Camera>();
}

void CameraControl::onSceneStarted() {
    if (!playerObj) return;
    input_ = playerObj->getComponent<InputControl>();
    walker_ = playerObj->getComponent<FPSWalker>();
    player_ = playerObj->getComponent<FPSPlayer>();
    yaw_ = playerObj->transform().eulerAngles().y;
}

void CameraControl::lookAlong(const glm::vec3& direction) {
    const float len = glm::length(direction);
    if (len < 1e-6f) return;
    const glm::vec3 d = direction / len;
    // Yaw 0 looks along -Z, so the direction (-1, 0, 0) gives atan2(1, 0) = 90 degrees, a turn to
    // the left.
    yaw_ = glm::degrees(std::atan2(-d.x, -d.z));
    pitch_ =
        std::clamp(glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))), -pitchLimit, pitchLimit);
}

bool CameraControl::lookSteers() const {
    if (!input_ || (player_ && player_->dead())) return false;
    // Tested before the pause flag, so a scripted sequence can steer even while the player is
    // paused.
    if (!input_->enabled()) return true;
    return !player_ || !player_->paused;
}

void CameraControl::lateUpdate() {
    if (!playerObj) return;
    const float dt = time().deltaTime;
    const bool steer = lookSteers();
    const float lookX = steer ? input_->lookX : 0.0f;
    const float lookY = steer ? input_->lookY : 0.0f;
    engine::Transform& player = playerObj->transform();
    const float eye = walker_ ? walker_->eyeHeight() : 1.6f;
    if (thirdPerson && !thirdPersonBody && makeThirdPersonBody) {
        thirdPersonBody = makeThirdPersonBody();
        // Dropping the maker keeps it from running again, even if it returned null.
        makeThirdPersonBody = nullptr;
    }
    if (thirdPersonBody && thirdPersonBody->activeSelf() != thirdPerson)
        thirdPersonBody->setActive(thirdPerson);
    if (thirdPerson) {
        orbit_ -= lookX * lookSpeed * dt;
        const glm::vec3 focus = player.position() + glm::vec3(0.0f, eye * 0.6f, 0.0f);
        const float a = glm::radians(yaw_ + orbit_);
        // With yaw and orbit at 0 this is +Z, which is behind a player who looks along -Z.
        const glm::vec3 back(std::sin(a), 0.0f, std::cos(a));
        transform().setPosition(focus + back * thirdPersonDistance +
                                glm::vec3(0.0f, thirdPersonHeight, 0.0f));
        transform().lookAt(focus);
        return;
    }
    // Forgetting the orbit makes the next third-person view start behind the player.
    orbit_ = 0.0f;
    // Yaw grows to the left (about +Y), and look x is positive to the right.
    yaw_ -= lookX * lookSpeed * dt;
    pitch_ = std::clamp(pitch_ + lookY * lookSpeed * dt, -pitchLimit, pitchLimit);
    // A frame of 0.02 s removes a fifth, so 5 degrees become 4. Capping the share at 1 keeps a
    // long frame from overshooting zero.
    recoil_ = std::max(0.0f, recoil_ - recoil_ * std::min(1.0f, 10.0f * dt));
    player.setRotation(engine::Transform::fromEuler({0.0f, yaw_, 0.0f}));
    transform().setLocalPosition({0.0f, eye, 0.0f});
    transform().setLocalRotation(engine::Transform::fromEuler({pitch_ + recoil_, 0.0f, 0.0f}));
}

}  // namespace kit
