#pragma once

#include <memory>
#include <string>

#include "game/ads/AdEvent.h"
#include "game/ads/AdRequest.h"
#include "game/ads/AdSlot.h"

namespace game {

class AdBackend;

// The AdMob client as the game calls it: a banner, an interstitial and the
// one rewarded video object, each loaded with a request and reporting by events.
namespace admob {

enum class AdSize { SmartBanner };  // full screen width, height chosen by the SDK
enum class AdPosition { Top, Bottom };

struct Reward {
    std::string type;
    double amount = 0.0;
};

// The events the banner and the interstitial share.
struct AdEvents {
    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;
};

class BannerView : public AdEvents {
  public:
    BannerView(AdBackend& backend, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    // Gone for good: show and hide do nothing afterwards.
    void destroy();

    const std::string& unitId() const { return slot_->unitId(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool destroyed() const { return destroyed_; }
    bool visible() const { return slot_->visible; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }

  private:
    AdBackend& backend_;
    std::shared_ptr<AdSlot> slot_;
    AdSize size_;
    AdPosition position_;
    AdRequest lastRequest_;
    bool destroyed_ = false;
};

class InterstitialAd : public AdEvents {
  public:
    InterstitialAd(AdBackend& backend, std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return !destroyed_ && slot_->isLoaded(); }
    void show();
    void destroy();

    const std::string& unitId() const { return slot_->unitId(); }
    bool destroyed() const { return destroyed_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }

  private:
    AdBackend& backend_;
    std::shared_ptr<AdSlot> slot_;
    AdRequest lastRequest_;
    bool destroyed_ = false;
};

// The SDK's single rewarded video object.
class RewardBasedVideoAd {
  public:
    explicit RewardBasedVideoAd(AdBackend& backend) : backend_(backend) {}
    ~RewardBasedVideoAd();
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    AdEvent<> onAdLoaded;
    AdEvent<const std::string&> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<> onAdStarted;
    AdEvent<const Reward&> onAdRewarded;
    AdEvent<> onAdClosed;
    AdEvent<> onAdLeavingApplication;

    // A load while one is on its way or waiting to be shown is folded into it;
    // a load while a video plays starts once it has closed.
    void loadAd(const AdRequest& request, const std::string& unitId);
    bool isLoaded() const { return slot_ && slot_->isLoaded(); }
    void show();

    int loadCalls() const { return loadCalls_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }

  private:
    void startLoad();
    void wire();

    AdBackend& backend_;
    std::shared_ptr<AdSlot> slot_;
    std::string unitId_;
    AdRequest lastRequest_;
    int loadCalls_ = 0;
    bool loadAfterClose_ = false;
};

}  // namespace admob

class AdmobClient {
  public:
    explicit AdmobClient(AdBackend& backend) : backend_(backend), rewardBasedVideo_(backend) {}

    void initialize(const std::string& appId) {
        appId_ = appId;
        ++initializeCalls_;
    }
    const std::string& appId() const { return appId_; }
    int initializeCalls() const { return initializeCalls_; }

    std::unique_ptr<admob::BannerView> createBanner(const std::string& unitId, admob::AdSize size,
                                                    admob::AdPosition position);
    std::unique_ptr<admob::InterstitialAd> createInterstitial(const std::string& unitId);
    admob::RewardBasedVideoAd& rewardBasedVideo() { return rewardBasedVideo_; }

  private:
    AdBackend& backend_;
    admob::RewardBasedVideoAd rewardBasedVideo_;
    std::string appId_;
    int initializeCalls_ = 0;
};

}  // namespace game
