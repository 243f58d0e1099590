#include "game/mission/ObjectiveFinish.h"

#include "engine/core/Engine.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GameStates.h"

namespace game {

void ObjectiveFinish::onSceneStarted() {
    states_ = GameStates::onCanvas(engine());
    // A mission played before may have left the flag set.
    GameConstantsLocal::SecurityBreachingLevelClearedStatus = false;
}

void ObjectiveFinish::update() {
    if (!GameConstantsLocal::SecurityBreachingLevelClearedStatus || !states_) return;
    states_->LevelComplete();
    setEnabled(false);
}

}  // namespace game
