#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

namespace game {

// The end of a stand-alone level: the complete or failed panel, the paused game, and the level
// list's counter "opl" raised to the cleared scene's build index. It sits on the object named
// "Canvas", where the tally, the countdown, the props and the enemies find it; it also answers
// the messages "LevelComplete" and "LevelFail" sent to that object.
class GameStates : public engine::Component {
  public:
    engine::Entity* LevelCompPanel = nullptr;
    engine::Entity* LevelFailPanel = nullptr;
    engine::Entity* GunView = nullptr;
    std::int32_t counter1 = 0;
    std::int32_t counter2 = 0;

    void LevelComplete();
    void LevelFail();

    // The level states on the object named "Canvas", if the scene has them.
    static GameStates* onCanvas(engine::Engine& engine);

    void onCreated() override;
    void onSceneStarted() override;

  private:
    engine::Routine Completion();
    void endPlay();
    bool completionWaiting_ = false;
};

}  // namespace game
