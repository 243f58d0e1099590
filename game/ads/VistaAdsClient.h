#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/ads/AdSlot.h"

namespace game {

class AdBackend;

namespace vista {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
using ShowCallback = std::function<void(ShowResult)>;

// What a placement holds right now. Only a showable ad can be shown.
class PlacementContent {
  public:
    PlacementContent(std::shared_ptr<AdSlot> slot, AdBackend* backend,
                     std::function<void(ShowCallback)> remember)
        : slot_(std::move(slot)), backend_(backend), remember_(std::move(remember)) {}
    bool isShowAd() const { return slot_ && slot_->isLoaded(); }
    // Plays the ad; `finish` hears how it ended (nothing is heard if it was not showable).
    void show(ShowCallback finish = {});

  private:
    std::shared_ptr<AdSlot> slot_;
    AdBackend* backend_;
    std::function<void(ShowCallback)> remember_;
};

}  // namespace vista

// The Vista Ads client: the game id set once, placements the SDK keeps
// cached by itself (a shown or failed placement loads again), and the older
// interface that shows a placement straight away.
class VistaAdsClient {
  public:
    explicit VistaAdsClient(AdBackend& backend) : backend_(backend) {}
    ~VistaAdsClient();
    VistaAdsClient(const VistaAdsClient&) = delete;
    VistaAdsClient& operator=(const VistaAdsClient&) = delete;

    void initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    bool isReady(const std::string& placementId) const;
    std::unique_ptr<vista::PlacementContent> getPlacementContent(const std::string& placementId);

    // The older interface.
    void legacyInitialize(const std::string& gameId, bool testMode) {
        initialize(gameId, testMode);
    }
    bool legacyIsReady(const std::string& placementId) const { return isReady(placementId); }
    // Shows the default placement if it has an ad; nothing otherwise.
    void legacyShow();
    void legacyShow(const std::string& placementId, vista::ShowCallback finish);

    int initializeCalls() const { return initializeCalls_; }
    std::shared_ptr<AdSlot> placement(const std::string& placementId) const;

  private:
    struct Placement {
        std::shared_ptr<AdSlot> slot;
        vista::ShowCallback finish;
    };
    void wire(Placement& p);
    void reload(Placement& p);
    void finishShow(Placement& p, vista::ShowResult result);
    bool showNow(const std::string& placementId, vista::ShowCallback finish);

    AdBackend& backend_;
    std::map<std::string, Placement> placements_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

}  // namespace game
