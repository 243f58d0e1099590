#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

// The revive panel's countdown: shows the seconds left to take the offer (in real time, as
// the game is frozen meanwhile) and tells the mission controller when they have run out.
class ReviveCountdown : public engine::Component {
  public:
    float seconds = 5.0f;
    engine::Text* counterText = nullptr;

    void onEnabled() override;

  private:
    engine::Routine CountDown();
};

// The animation event at the end of a revive countdown: the mission shows its failed panel.
class ReviveAnimationCalling : public engine::Component {
  public:
    void CallFromAnimation();
};

}  // namespace game
