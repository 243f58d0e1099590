/*
 * Runs the level list: it starts levels, offers videos for locked ones and unlocks a level when a
 * video pays out. A click goes to RedirectLevel(), which relies on the lock state
 * LevelLockingCheck worked out at scene start. Both video paths end in openOneMoreLevel(), which
 * raises the counter and reloads the scene, while a missing video swaps the offer for the no-ads
 * panel.
 */
#include "game/frontend/LevelsSceneScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/NativeAdTest.h"
#include "game/ads/RewardedVideoAdTest.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"
#include "game/frontend/FrontEndAds.h"
#include "game/frontend/LevelLockingCheck.h"

namespace game {

void LevelsSceneScript::show(engine::Entity* e, bool on) {
    if (e) e->setActive(on);
}

void LevelsSceneScript::onSceneStarted() {
    // Time scale outlives a scene change, so a paused or slowed level could otherwise carry over
    // into the list.
    time().timeScale = 1.0f;
}

// Each list button leads to its own level's scene: the level list is build index 0 and level
// n is build index n, so the scene after the list is the first level and the chosen level's
// is n places on. The bonus level after the ten has its scene by name.
void LevelsSceneScript::RedirectLevel(int levelValue) {
    if (levelValue < 0 || levelValue >= static_cast<int>(levels.size())) return;
    auto* lock = levels[static_cast<size_t>(levelValue)]
                     ? levels[static_cast<size_t>(levelValue)]->getComponent<LevelLockingCheck>()
                     : nullptr;
    // A locked level opens the offer and stops here, before the mission state is touched.
    if (lock && lock->isCurrentLevelLocked) {
        show(rewardedPanel, true);
        return;
    }
    show(nativeAD, false);
    if (nativeADPanel)
        if (auto* native = nativeADPanel->getComponent<NativeAdTest>()) native->CleanUp();
    // The index counts from 0 and LevelNo from 1: index 3 becomes level 4, loaded four places
    // after the list.
    missionState(*this).LevelNo = levelValue + 1;
    show(Loading, true);
    if (missionState(*this).LevelNo <= standalone::kLevelCount)
        scenes().loadAsync(scenes().activePosition() + missionState(*this).LevelNo);
    else
        scenes().loadAsync(standalone::kLevel15Name);
}

void LevelsSceneScript::Level(int n) {
    if (engine::Entity* click = engine().find("ButtonSound"))
        if (auto* sound = click->getComponent<engine::AudioSource>()) sound->play();
    scenes().load(standalone::position(n));
    show(Loading, true);
}

void LevelsSceneScript::HideRewarded() {
    show(rewardedPanel, false);
}

void LevelsSceneScript::ShowRewardedLevel() {
    OnClickWatchVideoFreeCoins();
}

void LevelsSceneScript::OnClickWatchVideoFreeCoins() {
    // Marks a request as pending, so that VideoNotAvailable() reacts to it.
    videoCheck = true;
    FrontEndAds::showRewardedVideo(engine());
}

void LevelsSceneScript::ShowSecondVideo() {
    RewardedVideoAdTest* videos = RewardedVideoAdTest::instance;
    if (!videos || !videos->isLoaded) {
        show(rewardedPanel, false);
        show(noAdsPanel, true);
        return;
    }
    sharedState(*this).constants.rewardValue = 2;
    videos->ShowRewardedVideo();
    videos->LoadRewardedVideo();
}

void LevelsSceneScript::openOneMoreLevel() {
    keys::raiseCounter(store(), keys::kOpl, 1);
    // Reloading makes the level buttons' lock checks run again with the new counter.
    scenes().reloadActive();
}

void LevelsSceneScript::GiveRewardedVideoReward() {
    openOneMoreLevel();
}

void LevelsSceneScript::GiveRewardLevel() {
    RewardedVideoAdTest* videos = RewardedVideoAdTest::instance;
    if (videos && videos->isADLoaded) {
        // Cleared before paying, so a second call for the same ad unlocks nothing more.
        videos->isADLoaded = false;
        openOneMoreLevel();
        return;
    }
    show(rewardedPanel, false);
    show(noAdsPanel, true);
}

void LevelsSceneScript::VideoNotAvailable() {
    // A failure report with no request pending from this screen must not open the no-ads panel.
    if (!videoCheck) return;
    show(rewardedPanel, false);
    show(noAdsPanel, true);
    videoCheck = false;
}

void LevelsSceneScript::DisableNoAds() {
    videoCheck = false;
    show(noAdsPanel, false);
}

void LevelsSceneScript::BackEvent() {
    FrontEndAds::showVistaAd(engine());
    scenes().load(scenes().activePosition() - 1);
}

}  // namespace game
