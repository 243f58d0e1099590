#pragma once

#include "game/touch/TouchLogic.h"

namespace game {

// An on-screen button held by a finger: down from a touch that begins on it until that touch
// ends. A press is kept until the frame that reads it.
class TouchHoldButton : public TouchLogic {
  public:
    bool held() const { return touch2Watch != kNoTouch; }
    // Whether it went down since the last call.
    bool takePress();

    void onCreated() override;

  private:
    bool pressed_ = false;
};

}  // namespace game
