#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdSlot.h"

namespace engine {
class Entity;
}

namespace game {

class AdBackend;

namespace audience {

// A rewarded video of one placement. The callbacks are set by the game
// before loading; an ad is shown once and then disposed.
class RewardedVideoAd {
  public:
    RewardedVideoAd(AdBackend& backend, std::string placementId);
    ~RewardedVideoAd();
    RewardedVideoAd(const RewardedVideoAd&) = delete;
    RewardedVideoAd& operator=(const RewardedVideoAd&) = delete;

    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onServerValidated;  // server validation
    std::function<void()> onServerRejected;   // server validation failed
    std::function<void()> onClosed;
    std::function<void()> onActivityDestroyed;

    // The object the ad reports to (kept for the SDK's bookkeeping).
    void registerForAdEvents(engine::Entity* owner) { owner_ = owner; }
    void loadAd();
    bool isValid() const { return !disposed_; }
    bool show();
    void dispose();

    const std::string& placementId() const { return slot_->unitId(); }
    engine::Entity* owner() const { return owner_; }
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }

  private:
    AdBackend& backend_;
    std::shared_ptr<AdSlot> slot_;
    engine::Entity* owner_ = nullptr;
    bool disposed_ = false;
};

// A native ad: its parts are filled in on load and laid out by the game.
class NativeAd {
  public:
    NativeAd(AdBackend& backend, std::string placementId);
    ~NativeAd();
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    std::function<void()> onLoaded;
    std::function<void()> onMediaDownloaded;
    std::function<void(const std::string&)> onFailedToLoad;
    std::function<void()> onImpression;
    std::function<void()> onClicked;

    std::string advertiserName;
    std::string socialContext;
    std::string body;
    std::string sponsoredLabel;
    std::string callToAction;

    void registerForAdEvents(engine::Entity* owner) { owner_ = owner; }
    void loadAd();
    bool isValid() const { return !disposed_; }
    bool isLoaded() const { return slot_->isLoaded() || slot_->isShowing(); }
    // The views the player may touch; the ad logs its impression once they are on screen.
    void registerInteractiveViews(engine::Entity* mediaView, engine::Entity* callToAction,
                                  engine::Entity* icon);
    void dispose();

    const std::string& placementId() const { return slot_->unitId(); }
    int interactiveViewCount() const { return interactiveViews_; }
    const std::shared_ptr<AdSlot>& slot() const { return slot_; }

  private:
    AdBackend& backend_;
    std::shared_ptr<AdSlot> slot_;
    engine::Entity* owner_ = nullptr;
    int interactiveViews_ = 0;
    bool disposed_ = false;
};

}  // namespace audience

class AudienceNetworkClient {
  public:
    explicit AudienceNetworkClient(AdBackend& backend) : backend_(backend) {}

    std::unique_ptr<audience::RewardedVideoAd> createRewardedVideoAd(
        const std::string& placementId) {
        return std::make_unique<audience::RewardedVideoAd>(backend_, placementId);
    }
    std::unique_ptr<audience::NativeAd> createNativeAd(const std::string& placementId) {
        return std::make_unique<audience::NativeAd>(backend_, placementId);
    }

  private:
    AdBackend& backend_;
};

}  // namespace game
