/*
 * Runs one mission from briefing to result. onCreated places the player and switches on the
 * level's content; onSceneStarted applies the level row, counts the targets and leaves the game
 * frozen behind the objective panel until OnClickObjectivePanelOk. While isEnd is false, update
 * moves the clock and the HUD, and LevelCompleteCheck acts on the verdict of judgeMission: a
 * helicopter wave, the revive panel, or a timed routine that leads to the cleared or failed panel.
 * A panel's freeze has two halves, the player's pause and the time scale.
 */
#include "game/mission/GamePlay.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"
#include "game/hud/TextTyper.h"
#include "game/mission/LevelTable.h"
#include "game/mission/MissionAds.h"
#include "game/mission/MissionKit.h"
#include "game/mission/MissionModeNames.h"
#include "game/mission/MissionOutcome.h"
#include "game/mission/MissionRewards.h"
#include "game/mission/TextPulse.h"

namespace game {

namespace {

using G = GameConstantsLocal;
using Mode = GameConstantsLocal::Mode;

// The player camera's far distance while the bullet camera flies.
constexpr float kBulletCameraFar = 5.0f;
constexpr float kTimeAllowance = 10.0f;
constexpr float kHeadshotBonusSeconds = 5.0f;

void setActive(engine::Entity* e, bool on) {
    if (e) e->setActive(on);
}

void play(engine::AudioSource* s) {
    if (s) s->play();
}

std::string decimal(long long v) {
    return std::to_string(v);
}

}  // namespace

GameConstantsLocal& GamePlay::state() const {
    return missionState(*this);
}

GamePlay* GamePlay::find(engine::Engine& engine) {
    return engine.findObjectOfType<GamePlay>();
}

// ---- set-up ------------------------------------------------------------------------------

void GamePlay::onCreated() {
    applySilencers();
    placePlayerAndContent();
}

void GamePlay::applySilencers() {
    if (!fpsPlayer) return;
    for (size_t i = 0; i < gunsName.size(); ++i) {
        const bool silent = store().getInt(keys::gunSilencerEnable(gunsName[i])) == 1;
        // Weapon numbers are the list index plus 2, so gunsName[0] is weapon 2; weapon 1 is the
        // one OnClickKnifeButton selects.
        fpsPlayer->setSilentShots(static_cast<int>(i) + 2, silent);
    }
}

void GamePlay::placePlayerAndContent() {
    // LevelNo counts from 1: level 3 takes child or entry 2, while 0 gives -1, which both lookups
    // turn into null.
    const int index = state().LevelNo - 1;
    engine::Entity* start = nullptr;
    engine::Entity* content = nullptr;
    auto childOf = [index](engine::Entity* holder) -> engine::Entity* {
        return holder && index >= 0 ? holder->child(static_cast<size_t>(index)) : nullptr;
    };
    auto entryOf = [index](const std::vector<engine::Entity*>& list) -> engine::Entity* {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
    };
    switch (state().SelectedMode) {
        case Mode::Day:
            start = childOf(positionManager);
            content = childOf(levelManager);
            break;
        case Mode::Night:
            start = entryOf(positionManagerNightMode);
            content = entryOf(levelManagerNightMode);
            break;
        case Mode::ChiefRescue:
        case Mode::CommandoNight:
            start = childOf(positionManagerChiefRescueMode);
            content = childOf(levelManagerChiefRescueMode);
            break;
        case Mode::Airstrike:
            start = childOf(positionManagerAirstrikeMode);
            content = childOf(levelManagerAirstrikeMode);
            break;
        default:
            return;
    }
    if (start && player) {
        // The player is moved first and activated after, so whatever wakes with it already finds
        // it at the start point.
        player->transform().setPosition(start->transform().position());
        player->transform().setRotation(start->transform().rotation());
    }
    if (player) player->setActive(true);
    if (content) content->setActive(true);
    // Kept for refuseALevelWithoutContent; null when the level has no child or entry of its own.
    contentGroup_ = content;
}

void GamePlay::onSceneStarted() {
    // Comes before the level row and the character count, because both write their targets into
    // this same state.
    state().beginMission();
    levelReward = 0;
    levelRewardDiamond = 0;
    minimumKillsRequired = 0;
    // Holds update back during the briefing; OnClickObjectivePanelOk clears it.
    isEnd = true;
    activeHelicopterOnce = true;
    SetLevelDetails();
    // The hit points at the start serve as the full value for the health bar and for a revive.
    if (fpsPlayer) playerMaxHitPoints = fpsPlayer->hitPoints();
    hud.setTimeWarning(false);
    GunsLockHandler();
    FindVictomsAndEnemies();
    hud.showTallies(state());  // the briefing already shows what is to be done ("0/2")
    selectedWeaponIndex = store().getInt(keys::kSelectedVehicle);
    // Runs last: it needs the final target counts, and its message replaces the statement that
    // SetLevelDetails has begun to type.
    refuseALevelWithoutContent();
}

// A level whose content is missing, or holds nothing to kill or do, would be won at the first
// check and pay its reward for nothing: it is refused, and says which level it is.
void GamePlay::refuseALevelWithoutContent() {
    const bool nothingToDo = state().enemiesToBeKilled == 0 && state().victomToBeKilled == 0 &&
                             state().helicoptersToBeDestroyed == 0 && !state().SecurityBreaching;
    // One kind of target is enough, so a level with no soldiers but one helicopter passes.
    // Otherwise refused_ keeps the OK button from starting the mission.
    if (contentGroup_ && !nothingToDo) return;
    refused_ = true;
    const std::string what = std::string("Mode ") + modeName(state().SelectedMode) + ", level " +
                             decimal(state().LevelNo) +
                             (contentGroup_ ? " has nothing to kill or do" : " has no content");
    log().error(what + ": the mission cannot start.");
    if (missionStatementTyper) missionStatementTyper->SetTypeWriterText(what + ".");
    if (missionStatementPaused) missionStatementPaused->text = "Objective\n" + what + ".";
}

void GamePlay::applyLevelRow() {
    if (!levelTable) return;
    const LevelRow* row = levelTable->row(state().SelectedMode, state().LevelNo);
    if (!row) return;
    levelReward = row->cash;
    levelTime = row->time;
    if (row->diamond == 1) levelRewardDiamond = 1;
    if (state().SelectedMode == Mode::Night) {
        missionStatementStringNightMode = row->nightText;
    } else {
        missionStatementString = row->dayText;
        missionStatementStringChiefRescueMode = row->chiefRescueText;
        missionStatementStringAirstrikeMode = row->airstrikeText;
    }
    const LevelExtras x = row->extrasFor(state().SelectedMode);
    if (x.special) {
        SpecialLevelCheck = true;
        state().SecurityBreaching = true;
    }
    if (x.envDoorOff) setActive(envDoor, false);
    if (x.picture && *x.picture < static_cast<int>(newEnemiesImages.size()))
        setActive(newEnemiesImages[static_cast<size_t>(*x.picture)], true);
    if (x.minimumKills) minimumKillsRequired = *x.minimumKills;
    if (x.securityBreaching) state().SecurityBreaching = true;
    if (x.helicopters > 0) state().helicoptersToBeDestroyed = x.helicopters;
    if (x.countBox) setActive(countBox, true);
    if (x.level19Check) level19Check = true;
    if (x.victomToBeKilled) state().victomToBeKilled = *x.victomToBeKilled;
    if (x.enableObjectLevel20) setActive(enableObjectLevel20, true);
    if (x.disableObjectLevel12Off) setActive(disableObjectLevel12, false);
}

void GamePlay::SetLevelDetails() {
    applyLevelRow();
    // The allowance goes into levelTime itself, so a row of 120 seconds starts the clock at 130,
    // and a revive after a timeout gives back 130 as well.
    levelTime += kTimeAllowance;
    timeCount = levelTime;
    hud.showTime(levelTime);
    setActive(objectivePanel, true);
    if (missionNo) missionNo->text = "Mission  " + decimal(state().LevelNo);

    const std::string* statement = nullptr;
    switch (state().SelectedMode) {
        case Mode::Day:
            statement = &missionStatementString;
            break;
        case Mode::Night:
            statement = &missionStatementStringNightMode;
            break;
        case Mode::ChiefRescue:
        case Mode::CommandoNight:
            statement = &missionStatementStringChiefRescueMode;
            break;
        case Mode::Airstrike:
            statement = &missionStatementStringAirstrikeMode;
            break;
    }
    if (statement) {
        if (missionStatementTyper) missionStatementTyper->SetTypeWriterText(*statement);
        if (missionStatementPaused) missionStatementPaused->text = "Objective\n" + *statement;
    }
    // The game stays frozen while the briefing is read, so the statement can type out here just if
    // its typer waits in real time.
    time().timeScale = 0.0f;
    if (fpsPlayer) fpsPlayer->setPaused(true);
}

void GamePlay::GunsLockHandler() {
    engine::Entity* buttons = selectGunPanel ? selectGunPanel->child(0) : nullptr;
    if (!buttons) return;
    const int n = static_cast<int>(buttons->childCount());
    // The last two children of the panel are left out: with 10 children, i runs from 0 to 7, and
    // with fewer than 3 the loop does not run.
    for (int i = 0; i <= n - 3; ++i) {
        engine::Entity* gunButton = buttons->child(static_cast<size_t>(i));
        const bool owned = i < static_cast<int>(gunsName.size()) &&
                           store().getInt(gunsName[static_cast<size_t>(i)]) == 1;
        if (auto* b = gunButton->getComponent<engine::Button>()) b->interactable = owned;
        setActive(gunButton->child(1), !owned);
    }
}

void GamePlay::FindVictomsAndEnemies() {
    if (!fpsPlayer) return;
    // Counts active characters, so the level's content must be switched on by now, as onCreated
    // does. The count is added to what the level row set: 2 victims from the row and 1 found
    // active make a target of 3.
    const MissionKit::CharacterCount c = fpsPlayer->countActiveCharacters();
    state().victomToBeKilled += c.victoms;
    state().enemiesToBeKilled += c.enemies;
}

void GamePlay::OnClickObjectivePanelOk() {
    PlayButtonClick();
    // The click is still heard, but the panel stays up, time stays frozen and isEnd stays true.
    if (refused_) return;
    if (fpsPlayer) fpsPlayer->setPaused(false);
    time().timeScale = 1.0f;
    setActive(objectivePanel, false);
    isEnd = false;
    invokeRepeating([this] { TrainHorn(); }, 10.0, 20.0);
}

void GamePlay::TrainHorn() {
    // The upper bound is left out of the draw, as SpawnHelicopter also relies on, so this gives 0
    // or 1 and the horn sounds on about half of the calls.
    if (!isEnd && random().range(0, 2) == 0) play(trainHornSound);
}

engine::Routine GamePlay::LoadLevelLoadingProgress(int sceneIndex) {
    setActive(loadingPanel, true);
    asyncOper = scenes().loadAsync(sceneIndex);
    while (asyncOper && !asyncOper->isDone) {
        if (loadingBar) loadingBar->fillAmount = asyncOper->progress;
        co_await engine::nextFrame();
    }
}

// ---- loop --------------------------------------------------------------------------------

void GamePlay::update() {
    if (isEnd) return;
    if (fpsPlayer) hud.refreshHealthBar(fpsPlayer->hitPoints(), playerMaxHitPoints);
    timeCount = hud.countDown(timeCount, time().deltaTime);
    hud.updateIndicator(player ? &player->transform() : nullptr, time().deltaTime);
    // The tallies are refreshed before the check, because a verdict that ends the mission stops
    // update, and the last kill would then not be shown.
    hud.showTallies(state());
    LevelCompleteCheck();
    releaseHeldBackObjects();
}

void GamePlay::releaseHeldBackObjects() {
    // Clearing the flag makes this a single release: with a minimum of 5, the object comes on at
    // the fifth kill and is not touched again.
    if (level19Check && state().enemiesKilledCount >= minimumKillsRequired) {
        level19Check = false;
        setActive(enableObjectLevel19, true);
    }
    // specialObjective is part of the condition, so without such an object the flag stays set and
    // nothing is released.
    if (SpecialLevelCheck && state().enemiesKilledCount == state().enemiesToBeKilled &&
        specialObjective) {
        setActive(specialObjective, true);
        SpecialLevelCheck = false;
    }
}

void GamePlay::LevelCompleteCheck() {
    if (isEnd) return;
    const float hp = fpsPlayer ? fpsPlayer->hitPoints() : playerMaxHitPoints;
    switch (judgeMission(state(), minimumKillsRequired, timeCount, hp)) {
        case MissionVerdict::Running:
            return;
        // The mission goes on after this verdict: isEnd stays false and later frames are judged
        // again.
        case MissionVerdict::HelicoptersDue:
            releaseHelicopterWave();
            return;
        case MissionVerdict::Revive:
            // Set before the panel opens so that no further verdict is taken while the offer
            // stands; GiveRewardedVideoReward clears it again.
            isEnd = true;
            ShowRevivePanel();
            return;
        case MissionVerdict::TargetTooEarly:
            isEnd = true;
            setActive(objectiveNotFollowed, true);
            // Time is not frozen on this path, because the routine waits 3 seconds of game time
            // before the failed panel appears.
            startRoutine(WaitForLevelFailedScreen());
            return;
        case MissionVerdict::Won:
            break;
    }
    isEnd = true;
    // Won is won: the guards still standing can no longer hurt the player through the
    // victory sequence and turn it into a loss after the reward is paid.
    state().ApplyDamage = false;
    startRoutine(WaitForLevelClearedScreen());
}

void GamePlay::releaseHelicopterWave() {
    // The same verdict can come on many frames in a row, and the flag lets the first one through.
    if (!activeHelicopterOnce) return;
    activeHelicopterOnce = false;
    log().info("Enable Helicopter.");
    setActive(countBox, true);
    // The wave is child 1 inside the level's own group: level 2 uses the manager's child 1, and
    // then that group's child 1.
    engine::Entity* group =
        levelManagerAirstrikeMode && state().LevelNo >= 1
            ? levelManagerAirstrikeMode->child(static_cast<size_t>(state().LevelNo - 1))
            : nullptr;
    setActive(group ? group->child(1) : nullptr, true);
}

void GamePlay::SetEnemyDisplayIndicator(engine::Entity* npcEnemy) {
    hud.pointAt(npcEnemy);
}

// ---- victory -----------------------------------------------------------------------------

engine::Routine GamePlay::WaitForLevelClearedScreen() {
    for (engine::Entity* e : disableObjects) setActive(e, false);
    engine::Camera* cam = fpsPlayer ? fpsPlayer->playerCamera() : nullptr;
    // A camera still at the bullet camera's distance gets the saved one back; a camera at another
    // distance keeps what it has.
    if (cam && cam->farClipPlane == kBulletCameraFar) cam->farClipPlane = slowMotionFarValue;
    if (fpsPlayer) fpsPlayer->setPaused(true);
    // The three waits add up to 7 seconds before the reward is paid. They run on game time, so the
    // time scale must stay above 0 until LevelCleared.
    co_await engine::wait(1.0);
    if (fpsPlayer) fpsPlayer->stopPlayerControls();
    co_await engine::wait(1.0);
    if (fpsPlayer) fpsPlayer->circleThirdPersonCamera();
    co_await engine::wait(5.0);
    LevelCleared();
}

void GamePlay::UnlockLevels() {
    const auto key = keys::unlockedLevels(static_cast<int>(state().SelectedMode));
    if (!key) return;
    // In 64 bits: a counter at the int32 limit (every level open) must not wrap.
    const std::int64_t unlocked = store().getInt(*key);
    // With 4 stored, winning level 5 stores 5, while winning level 3 again changes nothing, so
    // replays cannot push the count on.
    if (state().LevelNo == unlocked + 1)
        store().setInt(*key, static_cast<std::int32_t>(unlocked + 1));
}

void GamePlay::LevelCleared() {
    // The unlocked level, the cash, the diamond and a newly opened mode are one win: a game
    // killed half way must not keep the level without its pay.
    engine::ProgressStore::Transaction win(store());
    UnlockLevels();
    const ClearedRewards r =
        clearedRewards(state().SelectedMode, state().LevelNo, levelReward, levelRewardDiamond);
    keys::raiseCounter(store(), keys::kCurrentCash, levelReward);
    if (levelRewardDiamond > 0) keys::raiseCounter(store(), keys::kDiamond, levelRewardDiamond);
    if (cashEarnStatement) cashEarnStatement->text = r.cashEarnStatement;
    if (fpsPlayer) fpsPlayer->setPaused(true);
    setActive(levelClearedPanel, true);
    engine().reportOutcome(engine::Outcome::Won);
    play(missionCompleteSound);
    if (r.hideNextButton) setActive(nextButton, false);
    if (!r.unlockKey.empty()) store().setInt(r.unlockKey, 1);
    if (!r.modeUnlockStatement.empty()) showModeUnlock(r.unlockButton, r.modeUnlockStatement);
    if (forestSound) forestSound->pause();
}

void GamePlay::showModeUnlock(Mode mode, std::string_view statement) {
    engine::Entity* button = nullptr;
    switch (mode) {
        case Mode::Night:
            button = modeUnlockNightModeBTN;
            break;
        case Mode::ChiefRescue:
            button = modeUnlockCommandoRescueModeBTN;
            break;
        case Mode::CommandoNight:
            button = modeUnlockCommandoNightModeBTN;
            break;
        case Mode::Airstrike:
            button = modeUnlockAirstrikeModeBTN;
            break;
        default:
            break;
    }
    if (modeUnlockStatement) modeUnlockStatement->text = std::string(statement);
    // At most the one matching button is shown, and the others are hidden in case the scene left
    // them on. A mode without a button hides all four.
    for (engine::Entity* b : {modeUnlockNightModeBTN, modeUnlockCommandoRescueModeBTN,
                              modeUnlockCommandoNightModeBTN, modeUnlockAirstrikeModeBTN})
        setActive(b, b == button);
    setActive(modeUnlock, true);
}

// ---- revive and failure ------------------------------------------------------------------

void GamePlay::ShowRevivePanel() {
    if (reviveStatement) reviveStatement->text = "Watch video to Revive for free.";
    if (fpsPlayer) fpsPlayer->setPaused(true);
    // The clock decides which animation plays: if time and hit points run out on the same frame,
    // the player sees the one for time.
    const bool timeUp = timeCount <= 0.0f;
    setActive(reviveTimeAnim, timeUp);
    setActive(reviveLifeAnim, !timeUp);
    setActive(reviveBTN, true);
    time().timeScale = 0.0f;
    setActive(revivePanel, true);
}

void GamePlay::GiveRewardedVideoReward() {
    // Refills just what ran out, the clock here and the hit points below. What is still low when
    // isEnd is cleared would be judged again on the next update.
    if (timeCount <= 0.0f) {
        timeCount = levelTime;
        hud.setTimeWarning(false);
    }
    if (fpsPlayer && fpsPlayer->hitPoints() <= kLowHitPoints)
        fpsPlayer->setHitPoints(playerMaxHitPoints);
    setActive(levelFailedPanel, false);
    setActive(revivePanel, false);
    // Takes back a failure that ShowFailedPanel may already have reported, since the mission is
    // open again.
    engine().reportOutcome(engine::Outcome::None);
    isEnd = false;
    if (fpsPlayer) fpsPlayer->setPaused(false);
    time().timeScale = 1.0f;
    revive = false;
}

void GamePlay::VideoNotAvailable() {
    // videoCheck is set when the player presses the revive button, so an answer nobody asked for
    // leaves the panel as it is. Clearing it below means one message for each press.
    if (!videoCheck) return;
    if (reviveStatement) reviveStatement->text = "Sorry Video Not Available.";
    revive = false;
    videoCheck = false;
    setActive(reviveBTN, false);
}

// An unanswered offer ends the mission with the failed panel, for either cause. (Playing on
// at 1 hit point, in a mission that has already ended and can no longer be won, only left the
// player to be shot again behind a dead HUD.)
void GamePlay::OnCompleteReviveAnim() {
    // While revive is set, the end of the animation must not fail the mission.
    if (revive) return;
    ShowFailedPanel();
    setActive(revivePanel, false);
}

void GamePlay::ShowFailedPanel() {
    setActive(revivePanel, false);
    // Under the panel's own title, why: the clock, the soldiers, or the main target.
    if (failReason) {
        const bool shotDown = fpsPlayer && fpsPlayer->hitPoints() <= kLowHitPoints;
        // The first match wins: with the clock at 0 and the hit points low, the clock is named. If
        // no cause fits, the line is left blank.
        failReason->text = timeCount <= 0.0f ? "TIME RAN OUT"
                           : shotDown        ? "YOU WERE SHOT DOWN"
                           : objectiveNotFollowed && objectiveNotFollowed->activeSelf()
                               ? "THE MAIN TARGET FELL TOO SOON"
                               : "";
    }
    if (fpsPlayer) fpsPlayer->setPaused(true);
    time().timeScale = 0.0f;
    setActive(levelFailedPanel, true);
    engine().reportOutcome(engine::Outcome::Failed);
    if (forestSound) forestSound->pause();
    play(MissionFailedSound);
}

void GamePlay::LevelFailed() {
    ShowRevivePanel();
}

engine::Routine GamePlay::WaitForLevelFailedScreen() {
    engine::Camera* cam = fpsPlayer ? fpsPlayer->playerCamera() : nullptr;
    if (cam && cam->farClipPlane == kBulletCameraFar) cam->farClipPlane = slowMotionFarValue;
    co_await engine::wait(3.0);
    ShowFailedPanel();
}

// ---- slow motion and head shots ----------------------------------------------------------

void GamePlay::EnableSlowMotionBullet() {
    for (engine::Entity* e : disableObjects) setActive(e, false);
    if (engine::Camera* cam = fpsPlayer ? fpsPlayer->playerCamera() : nullptr) {
        // The far distance is kept (and saved for the hooks that restore it): the bullet
        // camera shows the target and the base, which a cut to a few metres would hide.
        slowMotionFarValue = cam->farClipPlane;
    }
    // The player takes no part in the bullet's flight, so damage is off until
    // DisableSlowMotionBullet turns it on again.
    state().ApplyDamage = false;
}

void GamePlay::DisableSlowMotionBullet() {
    // After the end the HUD objects must stay hidden and damage must stay off, as the victory path
    // has set them; restoring them here would undo that.
    if (isEnd) return;
    for (engine::Entity* e : disableObjects) setActive(e, true);
    if (engine::Camera* cam = fpsPlayer ? fpsPlayer->playerCamera() : nullptr)
        cam->farClipPlane = slowMotionFarValue;
    state().ApplyDamage = true;
}

void GamePlay::HeadshotAnim() {
    if (fpsPlayer && fpsPlayer->currentWeaponObjectName() == "Knife") return;
    log().info("headshot");
    if (headshotObject && UiCanvas) {
        if (engine::Entity* badge = headshotObject.spawn(scene(), UiCanvas))
            engine().destroy(*badge, 1.5f);
    }
    // The bonus is paid even when no badge can be spawned. It can also lift the clock out of the
    // warning: 7 seconds become 12, and the next countDown turns the red off.
    timeCount += kHeadshotBonusSeconds;
}

void GamePlay::AddHeadShotReward() {
    timeCount += kHeadshotBonusSeconds;
}

void GamePlay::SpawnHelicopter() {
    if (helicopters.empty()) return;
    // The upper bound is not drawn, so the pick is a valid index; an empty list has to be turned
    // away first.
    const int pick = random().range(0, static_cast<int>(helicopters.size()));
    helicopters[static_cast<size_t>(pick)].spawn(scene());
}

// ---- buttons -----------------------------------------------------------------------------

void GamePlay::PlayButtonClick() {
    play(buttonClickSoundGP);
}
void GamePlay::ScrollSound() {
    play(scrollSound);
}

// Undoes both halves of a panel's freeze. The buttons that restart or leave the mission call it
// too, before they start loading.
void GamePlay::resumePlay() {
    if (fpsPlayer) fpsPlayer->setPaused(false);
    time().timeScale = 1.0f;
}

void GamePlay::OnClickPause() {
    PlayButtonClick();
    setActive(pausePanel, true);
    if (fpsPlayer) fpsPlayer->setPaused(true);
    time().timeScale = 0.0f;
}

void GamePlay::OnClickResume() {
    PlayButtonClick();
    setActive(pausePanel, false);
    resumePlay();
}

void GamePlay::interstitialRotation() {
    missionAds::rotateInterstitial(sharedState(*this).Counter);
}

void GamePlay::OnClickRestart() {
    interstitialRotation();
    PlayButtonClick();
    resumePlay();
    // Loads the scene it is in once more, through the loading panel and its bar.
    startRoutine(LoadLevelLoadingProgress(scene().position()));
}

void GamePlay::OnClickNextLevel() {
    interstitialRotation();
    PlayButtonClick();
    state().LevelNo += 1;
    resumePlay();
    setActive(objectivePanel, false);
    scenes().load(scenes::kModeSelect);
}

void GamePlay::OnClickExit() {
    missionAds::showAlternateAd();
    PlayButtonClick();
    resumePlay();
    scenes().load(scenes::kMainMenu);
}

void GamePlay::OnClickUpgrade() {
    PlayButtonClick();
    resumePlay();
    scenes().load(scenes::kArmoury);
}

void GamePlay::OnClickModeButton(int mode) {
    PlayButtonClick();
    switch (mode) {
        case 1:
            state().SelectedMode = Mode::Day;
            break;
        case 2:
            state().SelectedMode = Mode::Night;
            break;
        case 3:
            state().SelectedMode = Mode::ChiefRescue;
            break;
        case 4:
            state().SelectedMode = Mode::CommandoNight;
            break;
        case 5:
            state().SelectedMode = Mode::Airstrike;
            break;
        // A number outside 1 to 5 keeps the mode chosen before, and the level screen still opens.
        default:
            break;
    }
    scenes().load(scenes::kLevelSelect);
}

void GamePlay::OnClickGunButton() {
    PlayButtonClick();
    if (engine::Entity* buttons = selectGunPanel ? selectGunPanel->child(0) : nullptr) {
        const int n = static_cast<int>(buttons->childCount());
        // Covers the same buttons as GunsLockHandler, without the last two children, and shows
        // child 2 on the selected gun alone.
        for (int i = 0; i <= n - 3; ++i)
            setActive(buttons->child(static_cast<size_t>(i))->child(2), i == selectedWeaponIndex);
    }
    setActive(selectGunPanel, true);
    if (fpsPlayer) fpsPlayer->setPaused(true);
    time().timeScale = 0.0f;
}

void GamePlay::OnClickGunButton(int GunIndex) {
    PlayButtonClick();
    selectedWeaponIndex = GunIndex;
    // The same offset as in applySilencers: button 0 selects weapon 2.
    if (fpsPlayer) fpsPlayer->selectWeapon(GunIndex + 2);
    setActive(selectGunPanel, false);
    resumePlay();
}

void GamePlay::OnClickGunSelectionBack() {
    PlayButtonClick();
    setActive(selectGunPanel, false);
    resumePlay();
}

void GamePlay::OnClickKnifeButton() {
    PlayButtonClick();
    // knifeEnable is true while the knife is out. selectedWeaponIndex is not changed by drawing
    // it, so the next press returns to the same gun, and the button's picture shows what that
    // press will bring.
    if (knifeEnable) {
        if (fpsPlayer) fpsPlayer->selectWeapon(selectedWeaponIndex + 2);
        knifeEnable = false;
        setActive(changeGunButton, true);
        if (knifeBTN) knifeBTN->picture = knifeSprite;
    } else {
        if (fpsPlayer) fpsPlayer->selectWeapon(1);
        knifeEnable = true;
        setActive(changeGunButton, false);
        if (knifeBTN) knifeBTN->picture = gunSprite;
    }
}

void GamePlay::OnClickReviveButton() {
    // Set before the video is requested, because VideoNotAvailable ignores an answer that arrives
    // while it is false.
    videoCheck = true;
    missionAds::showRewardedVideo();
}

}  // namespace game
