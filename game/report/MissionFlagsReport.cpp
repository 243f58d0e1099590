#include "game/report/MissionFlagsReport.h"

#include "engine/core/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"
#include "game/mission/MissionKit.h"
#include "game/report/ReportSink.h"

namespace game {

void writeMissionFlagsReport(engine::Engine& engine, ReportSink& sink) {
    if (AdsManager::instance) sink.set("AdsManager.counter", AdsManager::instance->counter);
    GamePlay* gp = GamePlay::find(engine);
    if (!gp) return;
    sink.set("GamePlay.Counter", sharedState(engine).Counter);
    sink.set("isEnd", gp->isEnd);
    sink.set("levelReward", gp->levelReward);
    sink.set("minimumKillsRequired", gp->minimumKillsRequired);
    if (!gp->fpsPlayer) return;
    sink.set("paused", gp->fpsPlayer->isPaused());
    // What the player holds, not the armoury's choice: keys and the wheel switch in the kit.
    // With the knife or bare hands there is no gun in hand to name.
    const auto& guns = gp->gunsName;
    const int gun = gp->fpsPlayer->currentWeaponEntry() - 2;
    if (gun >= 0 && gun < static_cast<int>(guns.size()))
        sink.set("gunInHand", guns[static_cast<size_t>(gun)]);
}

}  // namespace game
