#include "game/mission/KillReports.h"

#include "engine/core/Engine.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/GamePlay.h"

namespace game::KillReports {

using G = GameConstantsLocal;

void characterDied(bool isMonster, bool victom) {
    if (isMonster) {
        G::markSecurityBreachCleared();
    } else if (victom) {
        G::victomKilledCount += 1;
    } else {
        G::enemiesKilledCount += 1;
    }
}

void helicopterDestroyed(engine::Engine& engine) {
    if (G::helicopterDestroyedCount + 1 < G::helicoptersToBeDestroyed) {
        if (GamePlay* gp = GamePlay::find(engine)) gp->SpawnHelicopter();
    }
    G::helicopterDestroyedCount += 1;
}

void scriptedExplosionDone() {
    G::markSecurityBreachCleared();
}

}  // namespace game::KillReports
