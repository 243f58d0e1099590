#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/AdClients.h"
#include "game/ads/AdSettings.h"
#include "game/core/SceneNames.h"

namespace game {

class RewardLevelReceiver;

// The second rewarded video path (Audience Network), one instance kept
// across scenes. It pays at the video's impression, choosing the screen by
// the shared state's rewardValue (2: the levels list, 3: the mission).
class RewardedVideoAdTest : public engine::Component {
  public:
    std::unique_ptr<audience::RewardedVideoAd> rewardedVideoAd;
    static inline RewardedVideoAdTest* instance = nullptr;
    RewardLevelReceiver* ls = nullptr;
    RewardLevelReceiver* gor = nullptr;
    static inline bool isVideoPlayed = false;
    bool isLoaded = false;
    bool isADLoaded = false;
    bool didClose = false;
    std::string rewardedVideoId = ads::kAudienceRewardedPlacement;
    // How this component knows the two scenes it pays in.
    std::string levelsSceneName = standalone::kLevelsSceneName;
    std::string missionSceneName = scenes::kMissionName;

    void LoadRewardedVideo();
    void ShowRewardedVideo();
    void NextScene();

    // Videos replaced while still on screen; each goes once it has closed.
    size_t earlierAdCount() const { return earlierAds_.size(); }

    void onCreated() override;
    void onSceneStarted() override;
    void update() override;
    void onDestroyed() override;

  private:
    bool levelsSceneActive() const;
    bool missionSceneActive() const;
    bool levelSceneActive() const;
    void payImpression();
    void closed(audience::RewardedVideoAd* ad);
    void wire(audience::RewardedVideoAd& ad);
    AdClients* clients();

    std::shared_ptr<AdClients> clients_;
    std::vector<std::unique_ptr<audience::RewardedVideoAd>> earlierAds_;
    // Ads let go inside their own callbacks are freed on the next frame.
    std::vector<std::unique_ptr<audience::RewardedVideoAd>> released_;
    bool standingDown_ = false;
    // The scene the receivers above were found in; they are looked up again in the next.
    std::uint64_t receiversFoundIn_ = 0;
    bool levelsScene_ = false;
    bool missionScene_ = false;
};

}  // namespace game
