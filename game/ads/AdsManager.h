#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/AdClients.h"
#include "game/ads/AdRequest.h"
#include "game/ads/AdSettings.h"

namespace game {

class RewardedVideoReceiver;

// The one way screens show ads: an AdMob banner, interstitial and rewarded
// video, and Vista Ads videos, alternating between the networks. Created
// once, it survives scene loads and is reached through `instance`. Rewarded
// video answers go to the receiver of the active scene.
class AdsManager : public engine::Component {
  public:
    // The manager's own live/test switch (not the game's mission mode).
    enum class Mode : std::int32_t { Live = 0, Test = 1 };
    enum class TestingDevice : std::int32_t { galaxyE7 = 0, J7 = 1, galaxyTabA = 2 };
    enum class Priority : std::int32_t { Vista = 0, Admob = 1 };

    static inline AdsManager* instance = nullptr;

    std::unique_ptr<admob::BannerView> bannerView;
    std::unique_ptr<admob::InterstitialAd> interstitial;
    admob::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    AdRequest video_request;
    std::int32_t counter = 0;
    Mode gameMode = Mode::Live;
    TestingDevice device = TestingDevice::galaxyE7;
    bool isTestMode = false;
    std::string androidAdmobAppId = ads::kAndroidAdmobAppId;
    std::string androidAdmobBanner = ads::kAndroidAdmobBanner;
    std::string androidAdmobInterstitial = ads::kAndroidAdmobInterstitial;
    std::string androidAdmobRewarded = ads::kAndroidAdmobRewarded;
    std::string androidAdmobTestAppId, androidAdmobTestBanner, androidAdmobTestInterstitial,
        androidAdmobTestRewarded;
    std::string iosAdmobAppId = ads::kIosAdmobAppId;
    std::string iosAdmobBanner = ads::kIosAdmobBanner;
    std::string iosAdmobInterstitial = ads::kIosAdmobInterstitial;
    std::string iosAdmobRewarded = ads::kIosAdmobRewarded;
    std::string iosAdmobTestAppId, iosAdmobTestBanner, iosAdmobTestInterstitial,
        iosAdmobTestRewarded;
    std::string rewardedPlacementId = ads::kVistaRewardedPlacement;
    std::string videoPlacementId = ads::kVistaVideoPlacement;
    std::string androidVistaId = ads::kAndroidVistaId;
    std::string iosVistaId = ads::kIosVistaId;
    std::string appId, adUnitIdBanner, adUnitIdInterstitial, adUnitIdRewarded;
    std::string deviceID;
    bool check = false;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestVistaAd();
    void ShowBanner();
    void HideBanner();
    void DesroyBanner();
    void ShowInterstitial();
    void ShowVistaAd();
    void ShowAlternateAd();
    void ShowChartboost() {}
    void ShowAdMobRewardedAd();
    void ShowVistaRewardedAd();
    void ShowRewardedVideoOnPriority(Priority P);

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const admob::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleShowResultVista(vista::ShowResult result);

    // The networks the game calls directly beside the manager (the mission's
    // Chartboost turn, the stand-alone levels' older Vista Ads interface);
    // null when the world has no ad networks.
    ChartboostClient* chartboost();
    VistaAdsClient* vista();

    // The standard banner and interstitial request of this manager.
    AdRequest standardRequest() const { return AdRequest::standard(deviceID); }
    // A second manager stands down at once (see onCreated).
    bool standingDown() const { return standingDown_; }
    bool waitingForVistaVideo() const;
    bool waitingForVistaRewardedVideo() const;

    void onCreated() override;
    void onSceneStarted() override;
    void onDestroyed() override;

  private:
    engine::Routine ShowAdWhenReady();
    engine::Routine WaitForVistaRewardedAd();
    void beginVistaRewardedWait();
    void GiveRewardedVideoRewardOnSuccessfullyComplete();
    void RewardedVideoNotAvailable();
    void UserSkippedRewardedVideoAd();
    RewardedVideoReceiver* receiverOfActiveScene() const;
    AdClients* clients();
    bool vistaReady(const std::string& placementId);
    void subscribeRewardedVideo();
    void unsubscribeRewardedVideo();

    std::shared_ptr<AdClients> clients_;
    std::vector<std::uint64_t> rewardedTokens_;
    RoutineId vistaVideoWait_ = 0;
    RoutineId vistaRewardedWait_ = 0;
    bool standingDown_ = false;
};

}  // namespace game
