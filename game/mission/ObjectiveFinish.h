#pragma once

#include "engine/core/Component.h"

namespace game {

class GameStates;

// The stand-alone levels whose objective is taken by walking in (the prisoner, the treasure,
// the crown, the compass, the box) finish here: those props only mark the special objective
// done in the mission state, and no mission controller runs in these scenes to act on it.
class ObjectiveFinish : public engine::Component {
  public:
    void onSceneStarted() override;
    void update() override;

  private:
    GameStates* states_ = nullptr;
};

}  // namespace game
