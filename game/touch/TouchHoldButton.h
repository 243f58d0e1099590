#pragma once

#include "game/touch/FollowedFinger.h"
#include "game/touch/TouchLogic.h"

namespace game {

// An on-screen button held by a finger: down from a touch that begins on it until that finger
// lifts, whatever the player's other fingers do. A press is kept until the frame that reads it.
class TouchHoldButton : public TouchLogic {
  public:
    bool held() const { return finger_.touch(input()) != nullptr; }
    // Whether it went down since the last call.
    bool takePress();

    void update() override;

  private:
    FollowedFinger finger_;
    bool pressed_ = false;
};

}  // namespace game
