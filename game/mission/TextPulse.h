#pragma once

#include "engine/core/Component.h"

namespace game {

// The countdown's warning animation: while `Start` is set the text beats, twice a second in
// real time so it still beats while the game is frozen.
class TextPulse : public engine::Component {
  public:
    bool Start = false;
    float beatsPerSecond = 2.0f;
    float amplitude = 0.18f;

    void update() override;

  private:
    float phase_ = 0.0f;
};

}  // namespace game
