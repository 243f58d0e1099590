#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneList.h"
#include "game/ads/RewardedVideoReceiver.h"
#include "game/core/GameConstantsLocal.h"
#include "game/hud/MissionHud.h"
#include "game/mission/ObjectTemplate.h"

namespace engine {
class AudioSource;
class Entity;
class Image;
class Text;
}  // namespace engine

namespace game {

class MissionKit;
class TextTyper;
class TextPulse;
struct LevelTable;

// The mission controller: sets a level up from the level tables, holds the mission's
// handlers and runs its flow. It asks judgeMission what the tallies mean, clearedRewards what
// a win pays and opens, and hands the HUD what to show; its buttons are the mission screen's.
class GamePlay : public RewardedVideoReceiver {
  public:
    // The countdown, health bar, counters and direction arrow (their widgets are scene-set).
    MissionHud hud;

    // ---- scene objects ----
    MissionKit* fpsPlayer = nullptr;  // the player controller as the kit exposes it
    engine::Entity* player = nullptr;
    engine::Entity* positionManager = nullptr;
    engine::Entity* levelManager = nullptr;
    engine::Entity* positionManagerChiefRescueMode = nullptr;
    engine::Entity* levelManagerChiefRescueMode = nullptr;
    engine::Entity* positionManagerAirstrikeMode = nullptr;
    engine::Entity* levelManagerAirstrikeMode = nullptr;
    std::vector<engine::Entity*> positionManagerNightMode;
    std::vector<engine::Entity*> levelManagerNightMode;
    const LevelTable* levelTable = nullptr;
    std::vector<std::string> gunsName;
    engine::Entity* selectGunPanel = nullptr;
    std::vector<engine::Entity*> newEnemiesImages;
    engine::Entity* countBox = nullptr;
    engine::Entity* envDoor = nullptr;
    engine::Entity* disableObjectLevel12 = nullptr;
    engine::Entity* enableObjectLevel20 = nullptr;
    engine::Entity* objectivePanel = nullptr;
    engine::Text* missionNo = nullptr;
    engine::Text* missionStatementPaused = nullptr;
    TextTyper* missionStatementTyper = nullptr;
    engine::Entity* loadingPanel = nullptr;
    engine::Image* loadingBar = nullptr;

    // The special objective object the level's file holds (drum, prisoner, check-post, ...),
    // switched on once every enemy is dead on a level that holds it back.
    engine::Entity* specialObjective = nullptr;
    engine::Entity* enableObjectLevel19 = nullptr;
    engine::Entity* objectiveNotFollowed = nullptr;
    engine::Entity* levelClearedPanel = nullptr;
    engine::Entity* levelFailedPanel = nullptr;
    engine::Entity* revivePanel = nullptr;
    engine::Entity* reviveTimeAnim = nullptr;
    engine::Entity* reviveLifeAnim = nullptr;
    engine::Entity* reviveBTN = nullptr;
    engine::Text* reviveStatement = nullptr;
    engine::Text* failReason = nullptr;  // why the mission failed, on the failed panel
    engine::Text* cashEarnStatement = nullptr;
    engine::Text* modeUnlockStatement = nullptr;
    engine::Entity* nextButton = nullptr;
    engine::Entity* modeUnlock = nullptr;
    engine::Entity* modeUnlockNightModeBTN = nullptr;
    engine::Entity* modeUnlockCommandoRescueModeBTN = nullptr;
    engine::Entity* modeUnlockCommandoNightModeBTN = nullptr;
    engine::Entity* modeUnlockAirstrikeModeBTN = nullptr;
    engine::AudioSource* missionCompleteSound = nullptr;
    engine::AudioSource* MissionFailedSound = nullptr;
    engine::AudioSource* forestSound = nullptr;
    engine::AudioSource* trainHornSound = nullptr;
    engine::AudioSource* buttonClickSoundGP = nullptr;
    engine::AudioSource* scrollSound = nullptr;
    std::vector<engine::Entity*> disableObjects;
    ObjectTemplate headshotObject;
    engine::Entity* UiCanvas = nullptr;
    std::vector<ObjectTemplate> helicopters;

    engine::Entity* pausePanel = nullptr;
    engine::Entity* changeGunButton = nullptr;
    engine::Image* knifeBTN = nullptr;
    std::string knifeSprite;
    std::string gunSprite;

    // ---- mission values ----
    std::int32_t levelReward = 0;
    std::int32_t levelRewardDiamond = 0;
    std::int32_t minimumKillsRequired = 0;
    float levelTime = 60.0f;
    float timeCount = 60.0f;
    float playerMaxHitPoints = 100.0f;
    std::int32_t selectedWeaponIndex = 0;
    std::string missionStatementString;
    std::string missionStatementStringNightMode;
    std::string missionStatementStringChiefRescueMode;
    std::string missionStatementStringAirstrikeMode;
    bool isEnd = true;
    bool activeHelicopterOnce = true;
    bool SpecialLevelCheck = false;
    bool level19Check = false;
    std::shared_ptr<engine::AsyncLoad> asyncOper;

    // ---- state ----
    float slowMotionFarValue = 1000.0f;
    bool revive = false;
    bool knifeEnable = false;

    // ---- engine hooks ----
    void onCreated() override;
    void onSceneStarted() override;
    void update() override;

    // ---- set-up ----
    void SetLevelDetails();
    void GunsLockHandler();
    void FindVictomsAndEnemies();
    void OnClickObjectivePanelOk();
    engine::Routine LoadLevelLoadingProgress(int sceneIndex);

    // ---- loop and outcome ----
    void LevelCompleteCheck();
    void SetEnemyDisplayIndicator(engine::Entity* npcEnemy);
    void EnableSlowMotionBullet();
    void DisableSlowMotionBullet();
    void HeadshotAnim();
    void AddHeadShotReward();
    void SpawnHelicopter();
    void ShowRevivePanel();
    void GiveRewardedVideoReward() override;
    void VideoNotAvailable() override;
    // A skipped video: the failed panel.
    void WatchFullVideo() override { ShowFailedPanel(); }
    void OnCompleteReviveAnim();
    void ShowFailedPanel();
    void LevelFailed();
    void LevelCleared();
    void UnlockLevels();
    engine::Routine WaitForLevelClearedScreen();
    engine::Routine WaitForLevelFailedScreen();

    // ---- buttons ----
    void PlayButtonClick();
    void ScrollSound();
    void OnClickPause();
    void OnClickResume();
    void OnClickRestart();
    void OnClickNextLevel();
    void OnClickExit();
    void OnClickUpgrade();
    void OnClickModeButton(int mode);
    void OnClickGunButton();
    void OnClickGunButton(int GunIndex);
    void OnClickGunSelectionBack();
    void OnClickKnifeButton();
    void OnClickReviveButton();

    // The mission controller of the scene on show, or null.
    static GamePlay* find(engine::Engine& engine);

  private:
    GameConstantsLocal& state() const;
    void placePlayerAndContent();
    void applySilencers();
    void applyLevelRow();
    void releaseHeldBackObjects();
    void interstitialRotation();
    void resumePlay();
    void showModeUnlock(GameConstantsLocal::Mode mode, std::string_view statement);
    void releaseHelicopterWave();
    void refuseALevelWithoutContent();
    void TrainHorn();

    // The level's content group, and whether the level was refused for lacking content.
    engine::Entity* contentGroup_ = nullptr;
    bool refused_ = false;
};

}  // namespace game
