#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Entity;
}  // namespace engine

namespace kit {

class InputControl;
class FPSPlayer;
class FPSWalker;

// Sits on the player's camera: turns the player with look X, tilts the view
// with look Y, and follows the walker's eye height. In third person the camera
// leaves the head and circles the player at `thirdPersonDistance`, turned by look X,
// and `thirdPersonBody` (the player's own figure, which a first-person view never shows) is up.
// The figure is made by `makeThirdPersonBody` the first time it is needed: most missions end
// without a third-person view, and it is a dozen meshes.
class CameraControl : public engine::Component {
  public:
    engine::Entity* playerObj = nullptr;
    bool thirdPerson = false;
    engine::Entity* thirdPersonBody = nullptr;
    std::function<engine::Entity*()> makeThirdPersonBody;
    float lookSpeed = 120.0f;  // degrees per second at full look input
    float thirdPersonDistance = 4.0f;
    float thirdPersonHeight = 1.2f;
    float pitchLimit = 80.0f;

    float pitch() const { return pitch_; }
    float yaw() const { return yaw_; }
    // Kicks the view up after a shot; it settles back over a few frames.
    void addRecoil(float degrees) { recoil_ += degrees; }
    // Points the player and the view along a world direction (bots, scripted views).
    void lookAlong(const glm::vec3& direction);
    engine::Camera* camera() const;

    void onSceneStarted() override;
    void lateUpdate() override;

  private:
    // Look input steers the view only while the player has control, or while a scripted
    // sequence has taken the input over (its controls disabled, its values written).
    bool lookSteers() const;

    InputControl* input_ = nullptr;
    FPSPlayer* player_ = nullptr;
    FPSWalker* walker_ = nullptr;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float orbit_ = 0.0f;
    float recoil_ = 0.0f;
};

}  // namespace kit
