/*
 * Decides by the scene's build index whether a failure shows the panel, with the tally kept in the
 * shared state rather than in the component.
 */
#include "game/mission/ShowFailureStatus.h"

#include "engine/core/Engine.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"

namespace game {

void ShowFailureStatus::onEnabled() {
    const int index = standalone::buildIndex(scenes().activePosition());
    std::int32_t& gameOverScenario = sharedState(*this).constants.gameOverScenario;
    if (index == 2) {
        // The tally runs 1, 2, 3; the third failure shows the panel and resets it.
        gameOverScenario += 1;
        if (gameOverScenario == 3) {
            if (levelFail) levelFail->setActive(true);
            gameOverScenario = 0;
        }
    } else if (index > 2) {
        if (levelFail) levelFail->setActive(true);
        gameOverScenario = 0;
    }
}

}  // namespace game
