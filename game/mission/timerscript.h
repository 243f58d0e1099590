#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class GameStates;

// The countdown of a stand-alone level: the level fails when it runs out. It runs only while
// enabled; the start pop-up switches it on when the player closes it.
class timerscript : public engine::Component {
  public:
    float time = 60.0f;  // seconds left
    engine::Text* timetext = nullptr;

    // "mm:ss" of whole minutes and seconds, each at least two digits.
    static std::string clock(float seconds);

    void onSceneStarted() override;
    void update() override;

  private:
    GameStates* states_ = nullptr;
};

}  // namespace game
