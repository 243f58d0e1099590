#pragma once

#include <glm/glm.hpp>

#include "game/touch/FollowedFinger.h"
#include "game/touch/TouchLogic.h"

namespace game {

// The walking stick of the touch controls: a finger that starts on the pad walks the player
// by how far it has slid from the pad's centre (a full radius is full speed), until that finger
// lifts.
class TouchMovePad : public TouchLogic {
  public:
    // -1..1 strafe and forward; zero when no finger holds the pad.
    glm::vec2 move{0.0f};

    void update() override;

  private:
    FollowedFinger finger_;
};

}  // namespace game
