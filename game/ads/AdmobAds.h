#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/AdClients.h"
#include "game/ads/AdRequest.h"
#include "game/ads/AdSettings.h"

namespace game {

// The plain AdMob banner and interstitial of the stand-alone levels, found
// by the tag "Admob". Every interstitial request starts a fresh ad; an
// earlier one is kept until it has finished loading or showing.
class AdmobAds : public engine::Component {
  public:
    std::unique_ptr<admob::BannerView> bannerView;
    std::unique_ptr<admob::InterstitialAd> interstitial;
    admob::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // never set
    std::string androidBanner = ads::kAndroidAdmobBanner;
    std::string iOSBanner = ads::kIosAdmobBanner;
    std::string androidInterstitial = ads::kAndroidAdmobInterstitial;
    std::string iOSInterstitial = ads::kIosAdmobInterstitial;

    void RequestBanner();
    void RequestInterstitial();
    bool IsInterstitialAvailable() const;
    void ShowInterstitial();
    void ShowBanner();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosing();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosing();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    // Banners and interstitials replaced but still busy (loading or on screen).
    size_t earlierAdCount() const { return earlierBanners_.size() + earlierInterstitials_.size(); }

    void onCreated() override;
    void onSceneStarted() override;

  private:
    AdClients* clients();
    AdRequest request() const { return AdRequest::standard(ads::kTestDevicePlaceholder); }
    void pruneEarlier();

    std::shared_ptr<AdClients> clients_;
    std::vector<std::unique_ptr<admob::BannerView>> earlierBanners_;
    std::vector<std::unique_ptr<admob::InterstitialAd>> earlierInterstitials_;
};

}  // namespace game
