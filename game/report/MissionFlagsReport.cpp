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
    if (gp->fpsPlayer) sink.set("paused", gp->fpsPlayer->isPaused());
    const auto& guns = gp->gunsName;
    const int gun = gp->selectedWeaponIndex;
    if (gun >= 0 && gun < static_cast<int>(guns.size())) sink.set("gunInHand", guns[gun]);
}

}  // namespace game
