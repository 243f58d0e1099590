/*
 * Turns deaths and explosions into changes of the shared mission state; nothing here decides
 * whether the mission is won.
 */
#include "game/mission/KillReports.h"

#include "engine/core/Engine.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"

namespace game::KillReports {

void characterDied(GameConstantsLocal& state, bool isMonster, bool victom) {
    if (isMonster) {
        state.markSecurityBreachCleared();
    } else if (victom) {
        state.victomKilledCount += 1;
    } else {
        state.enemiesKilledCount += 1;
    }
}

void helicopterDestroyed(engine::Engine& engine) {
    GameConstantsLocal& state = missionState(engine);
    // Tested before the tally rises, hence the + 1: with a target of 3, the first and second
    // destructions bring a replacement and the third does not.
    if (state.helicopterDestroyedCount + 1 < state.helicoptersToBeDestroyed) {
        if (GamePlay* gp = GamePlay::find(engine)) gp->SpawnHelicopter();
    }
    state.helicopterDestroyedCount += 1;
}

void scriptedExplosionDone(GameConstantsLocal& state) {
    state.markSecurityBreachCleared();
}

}  // namespace game::KillReports
