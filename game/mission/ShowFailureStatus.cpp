#include "game/mission/ShowFailureStatus.h"

#include "engine/core/Engine.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/SceneNames.h"

namespace game {

void ShowFailureStatus::onEnabled() {
    const int index = standalone::buildIndex(scenes().activePosition());
    if (index == 2) {
        Constants::gameOverScenario += 1;
        if (Constants::gameOverScenario == 3) {
            if (levelFail) levelFail->setActive(true);
            Constants::gameOverScenario = 0;
        }
    } else if (index > 2) {
        if (levelFail) levelFail->setActive(true);
        Constants::gameOverScenario = 0;
    }
}

}  // namespace game
