#pragma once

#include <glm/glm.hpp>

#include "game/touch/TouchLogic.h"

namespace game {

// The look pad: a finger that starts on the pad turns `player` by its movement. Angles are
// kept as a phone player feels them: `pitch` grows looking down, `yaw` grows turning right.
class Camera_Rotation : public TouchLogic {
  public:
    static constexpr float kPitchLimit = 80.0f;

    float rotateSpeed = 100.0f;
    std::int32_t invertPitch = 1;
    engine::Transform* player = nullptr;
    float pitch = 0.0f;
    float yaw = 0.0f;
    glm::vec3 oRotation{0.0f};

    void onCreated() override;
    void onSceneStarted() override;

  private:
    void follow();
    void turn();
    void release();
};

}  // namespace game
