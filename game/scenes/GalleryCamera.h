#pragma once

#include "engine/core/Component.h"

namespace game {

// A free camera for looking around a scene: the move axes fly it, the look
// axes turn it; holding the right mouse button holds the cursor for looking.
class GalleryCamera : public engine::Component {
  public:
    float speed = 8.0f;        // metres per second
    float lookSpeed = 120.0f;  // degrees per second at full look rate
    float yaw = 0.0f;          // degrees
    float pitch = 0.0f;

    void onSceneStarted() override;
    void update() override;
};

}  // namespace game
