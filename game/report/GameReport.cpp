/*
 * Writes a snapshot of the run into a ReportSink as named values: engine clocks, settings, shared
 * mission state and, through further report functions, the details of mission and level. Parts
 * that may be absent, such as the settings service, the menu or the kit's player, are looked up
 * first and their keys left out when nothing is found. A reader of the report must therefore treat
 * those keys as optional.
 */
#include "game/report/GameReport.h"

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SharedGameState.h"
#include "game/frontend/MainMenuLocal.h"
#include "game/report/LevelReport.h"
#include "game/report/MissionFlagsReport.h"
#include "game/report/MissionReport.h"
#include "game/report/ReportSink.h"
#include "game/report/WidgetReport.h"
#include "game/settings/SettingsService.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"

namespace game {

void writeGameReport(engine::Engine& engine, ReportSink& sink) {
    const auto& t = engine.time();
    sink.set("scene", engine.scenes().activeName());
    sink.set("scenePosition", engine.scenes().activePosition());
    sink.set("frames", static_cast<std::int64_t>(t.frameCount));
    // simSeconds comes from the unscaled clock and gameSeconds from the scaled one, so the two
    // drift apart whenever timeScale is not 1.
    sink.set("simSeconds", t.unscaledTime);
    sink.set("gameSeconds", t.time);
    sink.set("timeScale", t.timeScale);
    sink.set("volume", engine.audio().volume());
    // False when the store plays from memory (read-only file, another copy running...).
    sink.set("progressSaved", engine.store().unsavedReason().empty());
    // The player's settings this run uses (file and command line).
    if (const SettingsService* settings = SettingsService::find(engine)) {
        const PlayerSettings& p = settings->current();
        sink.set("masterVolume", p.masterVolume);
        sink.set("mouseSensitivity", p.mouseSensitivity);
        sink.set("invertLook", p.invertLook);
        sink.set("fullscreen", p.fullscreen);
        sink.set("jumpKey", p.keys.jump);
    }

    // Both the menu and its button must exist, or the key is left out.
    if (auto* menu = engine.findObjectOfType<MainMenuLocal>(); menu && menu->soundButton)
        sink.set("soundPicture", menu->soundButton->picture);
    // The button the keyboard's or the gamepad's focus rests on, while one does.
    if (const engine::Button* focused = engine.events().focus().focused())
        sink.set("focus", focused->entity().name());

    // This is the mission state the object scripts mark, so the cleared status below shows what
    // they achieved. The keys are plain strings that repeat the fields' spelling, "victom"
    // included; renaming a field does not rename its key.
    const GameConstantsLocal& state = missionState(engine);
    sink.set("LevelNo", state.LevelNo);
    sink.set("enemiesToBeKilled", state.enemiesToBeKilled);
    sink.set("helicoptersToBeDestroyed", state.helicoptersToBeDestroyed);
    sink.set("enemiesKilledCount", state.enemiesKilledCount);
    sink.set("helicopterDestroyedCount", state.helicopterDestroyedCount);
    sink.set("victomToBeKilled", state.victomToBeKilled);
    sink.set("victomKilledCount", state.victomKilledCount);
    sink.set("maxLevels", GameConstantsLocal::maxLevels);
    sink.set("maxLevelsNightMode", GameConstantsLocal::maxLevelsNightMode);
    sink.set("maxLevelsAirStrike", GameConstantsLocal::maxLevelsAirStrike);
    sink.set("ApplyDamage", state.ApplyDamage);
    sink.set("SecurityBreaching", state.SecurityBreaching);
    sink.set("SecurityBreachingLevelClearedStatus", state.SecurityBreachingLevelClearedStatus);
    // Written as the enumerator's number, so reordering the enum would change the meaning of
    // reported values.
    sink.set("SelectedMode", static_cast<int>(state.SelectedMode));

    // The kit's player and, on the training range, its soldiers.
    if (const kit::FPSPlayer* player = kit::FPSPlayer::find(engine))
        sink.set("hitPoints", player->hitPoints);
    writeMissionReport(engine, sink);
    writeMissionFlagsReport(engine, sink);
    writeWidgetReport(engine, sink);
    // Can be called in any scene, because it looks up what it needs and skips what it does not
    // find.
    writeLevelReport(engine, sink);
    // Outside this scene the two keys are absent; inside it they are written even when both are 0.
    // The dead are counted among the placed: five soldiers with two dead give 5 and 2.
    if (engine.scenes().activeName() == "Range") {
        int placed = 0, dead = 0;
        for (const kit::CharacterDamage* soldier :
             engine.findObjectsOfType<kit::CharacterDamage>()) {
            ++placed;
            if (soldier->dead()) ++dead;
        }
        sink.set("rangeSoldiers", placed);
        sink.set("rangeSoldiersDead", dead);
    }
}

}  // namespace game
