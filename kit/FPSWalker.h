#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class CharacterController;
class Entity;
}  // namespace engine

namespace kit {

class InputControl;
class FPSPlayer;

// Moves the player: walking, crouching, lying prone, jumping, falling. The
// capsule of the character controller shrinks to the stance; `holdingBreath`
// is on while the head is under `waterLevel`.
class FPSWalker : public engine::Component {
  public:
    float walkSpeed = 4.0f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 1.0f;
    float jumpSpeed = 4.5f;
    float gravity = 18.0f;
    float standingHeight = 2.0f;
    float crouchHeight = 1.3f;
    float proneHeight = 0.6f;
    float waterLevel = -1e9f;  // world height of the water surface, if any

    bool crouched = false;
    bool prone = false;
    bool holdingBreath = false;
    engine::Entity* leanObj = nullptr;  // what enemies aim at while the player leans

    // Height of the capsule in the current stance.
    float capsuleHeight() const;
    // Height of the eyes above the feet.
    float eyeHeight() const { return capsuleHeight() * 0.9f; }
    bool grounded() const;
    glm::vec3 velocity() const { return velocity_; }

    void onSceneStarted() override;
    void update() override;

  private:
    void applyStance();

    engine::CharacterController* controller_ = nullptr;
    InputControl* input_ = nullptr;
    FPSPlayer* player_ = nullptr;
    float verticalSpeed_ = 0.0f;
    glm::vec3 velocity_{0.0f};
};

}  // namespace kit
