#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A character's named animation states, for the few characters the game animates by name.
// "CheerJump" hops the character on the spot; playing a state restarts it.
class StateAnimator : public engine::Component {
  public:
    void Play(const std::string& state);
    const std::string& currentState() const { return state_; }
    int timesPlayed() const { return plays_; }

    void onCreated() override;
    void update() override;

  private:
    std::string state_;
    int plays_ = 0;
    float elapsed_ = 0.0f;
    float restY_ = 0.0f;
};

}  // namespace game
