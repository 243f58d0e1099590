#include "game/mission/ObjectiveFinish.h"

#include "engine/core/Engine.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GameStates.h"

namespace game {

void ObjectiveFinish::onSceneStarted() {
    states_ = GameStates::onCanvas(engine());
    // A mission played before may have left the flag set.
    missionState(*this).SecurityBreachingLevelClearedStatus = false;
}

void ObjectiveFinish::update() {
    if (!missionState(*this).SecurityBreachingLevelClearedStatus || !states_) return;
    states_->LevelComplete();
    setEnabled(false);
}

}  // namespace game
