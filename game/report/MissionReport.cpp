/*
 * Copies the current mission's state into a report sink, key by key. The outcome and the panel
 * values depend on which panels are active in the hierarchy at the moment of the call.
 */
#include "game/report/MissionReport.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/SharedGameState.h"
#include "game/hud/AimingFeedback.h"
#include "game/mission/GamePlay.h"
#include "game/mission/MissionKit.h"
#include "game/mission/MissionModeNames.h"
#include "game/report/ReportSink.h"
#include "game/weapons/NightScope.h"

namespace game {

namespace {
// A null panel counts as hidden, so callers need no check of their own.
bool shown(const engine::Entity* e) {
    return e && e->activeInHierarchy();
}
}  // namespace

// The order of the tests decides when several panels are up: cleared beats failed, and failed
// beats the revive offer.
const char* missionOutcome(const GamePlay& gp) {
    if (shown(gp.levelClearedPanel)) return "won";
    if (shown(gp.levelFailedPanel)) return "failed";
    if (shown(gp.revivePanel)) return "revive";
    return "running";
}

void writeMissionReport(engine::Engine& engine, ReportSink& sink) {
    GamePlay* gp = GamePlay::find(engine);
    if (!gp) return;
    sink.set("mode", modeName(missionState(engine).SelectedMode));
    sink.set("level", missionState(engine).LevelNo);
    sink.set("outcome", missionOutcome(*gp));
    sink.set("timeCount", gp->timeCount);
    sink.set("levelTime", gp->levelTime);
    const NightScope* scope = engine.findObjectOfType<NightScope>();
    // With no NightScope in the scene this is false, and the key is still written.
    sink.set("nightVision", scope && scope->on());
    // The panels a player would see over the mission.
    sink.set("pausePanel", shown(gp->pausePanel));
    sink.set("selectGunPanel", shown(gp->selectGunPanel));
    if (gp->fpsPlayer) sink.set("weapon", gp->fpsPlayer->currentWeaponObjectName());
    if (const AimingFeedback* aim = engine.findObjectOfType<AimingFeedback>()) {
        sink.set("crosshair", aim->crosshairPicture());
        sink.set("scope", aim->scoped());
        sink.set("hitMarker", aim->hitMarkerShown());
        sink.set("headShotMarker", aim->headShotMarkerShown());
        // The ammo key is left out while its text is hidden or missing.
        if (aim->ammoText && aim->ammoText->entity().activeInHierarchy())
            sink.set("ammo", aim->ammoText->text);
    }
}

}  // namespace game
