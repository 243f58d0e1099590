#pragma once

#include "game/ads/RewardLevelReceiver.h"

namespace game {

class RewardedVideoAdTest;

// The failed level's offer: watch a rewarded video (the second video path) to finish it.
class GameOverRewarded : public RewardLevelReceiver {
  public:
    engine::Entity* rewardedPanel = nullptr;
    engine::Entity* noAdsPanel = nullptr;
    engine::Entity* levelComplete = nullptr;
    engine::Entity* levelFail = nullptr;
    // The video path; the surviving instance when not set.
    RewardedVideoAdTest* videos = nullptr;

    void HideRewarded();
    void ShowRewardedLevel();
    void GiveRewardLevel() override;
    void DisableNoAds();

  private:
    RewardedVideoAdTest* client() const;
    static void show(engine::Entity* e, bool on);
};

}  // namespace game
