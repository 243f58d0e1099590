/*
 * Reports the level list and the standing of a stand-alone level, two halves that do not depend on
 * each other. The first needs a LevelsSceneScript, the second a GameStates on the canvas, and each
 * writes nothing when its object is missing.
 */
#include "game/report/LevelReport.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/MessageNames.h"
#include "game/enemies/PlayerHealth.h"
#include "game/frontend/LevelLockingCheck.h"
#include "game/frontend/LevelsSceneScript.h"
#include "game/mission/EnemyCount.h"
#include "game/mission/GameStates.h"
#include "game/mission/timerscript.h"
#include "game/report/ReportSink.h"

namespace game {

namespace {
// Asks for activity in the hierarchy, so a panel under a switched-off parent does not count as
// shown; null counts as not shown.
bool shown(const engine::Entity* e) {
    return e && e->activeInHierarchy();
}
}  // namespace

// The complete panel is tested first, so "won" prevails if both panels are up. The results are
// string literals and need no freeing.
const char* levelOutcome(const GameStates& states) {
    if (shown(states.LevelCompPanel)) return "won";
    if (shown(states.LevelFailPanel)) return "failed";
    return "running";
}

void writeLevelListReport(engine::Engine& engine, ReportSink& sink) {
    const auto* list = engine.findObjectOfType<LevelsSceneScript>();
    if (!list) return;
    // One letter a level: open, locked but clickable (it offers a video), greyed.
    std::string locks;
    // An open level, a locked one with a clickable button and a locked one without give "olg". A
    // null entry or one without a lock check still adds an 'o', so a letter's position matches the
    // index in the list.
    for (const engine::Entity* button : list->levels) {
        const auto* check = button ? button->getComponent<LevelLockingCheck>() : nullptr;
        const auto* press = button ? button->getComponent<engine::Button>() : nullptr;
        if (!check || !check->isCurrentLevelLocked)
            locks += 'o';
        else
            locks += press && press->interactable ? 'l' : 'g';
    }
    sink.set("levelLocks", locks);
    sink.set("rewardedPanel", shown(list->rewardedPanel));
    sink.set("noAdsPanel", shown(list->noAdsPanel));
}

void writeLevelReport(engine::Engine& engine, ReportSink& sink) {
    // Has to come before the early return below, or the list would go unreported in a scene
    // without GameStates.
    writeLevelListReport(engine, sink);
    GameStates* states = GameStates::onCanvas(engine);
    if (!states) return;
    sink.set("outcome", levelOutcome(*states));
    // The tally, countdown and health are each looked up separately, so a missing one drops only
    // its own keys.
    if (const EnemyCount* tally = EnemyCount::onCanvas(engine)) {
        sink.set("KilledEnemies", tally->KilledEnemies);
        sink.set("TotalEnemies", tally->TotalEnemies);
    }
    if (engine::Entity* canvas = engine.find(messages::kCanvas))
        if (const auto* countdown = canvas->getComponent<timerscript>())
            sink.set("time", countdown->time);
    if (const auto* health = engine.findObjectOfType<PlayerHealth>())
        sink.set("health", health->health);
}

}  // namespace game
