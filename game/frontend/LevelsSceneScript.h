#pragma once

#include <vector>

#include "game/ads/RewardedVideoReceiver.h"

namespace game {

// The stand-alone levels' level list. Open levels load their scene; the first locked one
// offers a rewarded video that opens it; later ones are greyed.
class LevelsSceneScript : public RewardedVideoReceiver {
  public:
    // Index i is level i + 1; the last, after the ten numbered levels, is the bonus level.
    std::vector<engine::Entity*> levels;
    engine::Entity* Loading = nullptr;
    engine::Entity* rewardedPanel = nullptr;
    engine::Entity* noAdsPanel = nullptr;
    engine::Entity* nativeAD = nullptr;
    engine::Entity* nativeADPanel = nullptr;

    void RedirectLevel(int levelValue);
    // Level1() .. Level10(): the scene of build index n.
    void Level(int n);
    void HideRewarded();
    void ShowRewardedLevel();
    void OnClickWatchVideoFreeCoins();
    // The second video path (Audience Network): pays through GiveRewardLevel at its impression.
    void ShowSecondVideo();
    void GiveRewardLevel();
    void DisableNoAds();
    void BackEvent();

    void GiveRewardedVideoReward() override;
    void VideoNotAvailable() override;
    void WatchFullVideo() override {}

    void onSceneStarted() override;

  private:
    void openOneMoreLevel();
    static void show(engine::Entity* e, bool on);
};

}  // namespace game
