/*
 * Keeps a slot loaded for each placement and hands the end of a show to the callback given for it.
 * initialize creates and wires the slots, and from then on their events drive the cycle: a failed
 * load asks again, while a closed, failed or destroyed show goes through finishShow, which reloads
 * and then reports. Both ways of showing claim the slot with beginShow, store the callback in the
 * placement and only then call the backend.
 */
#include "game/ads/VistaAdsClient.h"

#include "game/ads/AdBackend.h"
#include "game/ads/AdSettings.h"

namespace game {

namespace vista {
void PlacementContent::show(ShowCallback finish) {
    if (!isShowAd() || !slot_->beginShow()) return;
    // Stored before the request, so a backend that ends the show within the call still finds the
    // callback.
    remember_(std::move(finish));
    backend_->requestShow(slot_);
}
}  // namespace vista

VistaAdsClient::~VistaAdsClient() {
    // Slots are shared and can outlive the client, while their handlers capture the client and its
    // placements; hence the detach before the map goes.
    for (auto& [id, p] : placements_) p.slot->detach();
}

void VistaAdsClient::initialize(const std::string& gameId, bool testMode) {
    ++initializeCalls_;
    gameId_ = gameId;
    testMode_ = testMode;
    // A repeated call updates the id and the mode and is counted, but keeps the existing slots and
    // whatever they are loading or showing.
    if (initialized_) return;
    initialized_ = true;
    for (const char* id : ads::kVistaPlacements) {
        const AdFormat format = std::string(id) == ads::kVistaRewardedPlacement
                                    ? AdFormat::RewardedVideo
                                    : AdFormat::Video;
        Placement& p = placements_[id];
        p.slot = std::make_shared<AdSlot>(AdNetwork::Vista, format, id);
        // Wired before the first load, so a load that fails at once already has its handler.
        wire(p);
        reload(p);
    }
}

void VistaAdsClient::wire(Placement& p) {
    AdSlot& s = *p.slot;
    // Placements live as long as the client; `p` stays put inside the map.
    s.events.failedToLoad = [this, &p](const std::string&) { reload(p); };
    s.events.closed = [this, &p] {
        finishShow(p,
                   p.slot->completed() ? vista::ShowResult::Finished : vista::ShowResult::Skipped);
    };
    s.events.showFailed = [this, &p] { finishShow(p, vista::ShowResult::Failed); };
    s.events.destroyed = [this, &p] { finishShow(p, vista::ShowResult::Failed); };
}

void VistaAdsClient::reload(Placement& p) {
    if (p.slot->beginLoad()) backend_.requestLoad(p.slot);
}

void VistaAdsClient::finishShow(Placement& p, vista::ShowResult result) {
    // Taken out first and called last: the callback may start another show and store a new one,
    // which must not be overwritten here. A moved-from function has no guaranteed state, hence the
    // explicit null.
    auto finish = std::move(p.finish);
    p.finish = nullptr;
    reload(p);
    if (finish) finish(result);
}

bool VistaAdsClient::isReady(const std::string& placementId) const {
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second.slot->isLoaded();
}

std::shared_ptr<AdSlot> VistaAdsClient::placement(const std::string& placementId) const {
    auto it = placements_.find(placementId);
    return it == placements_.end() ? nullptr : it->second.slot;
}

std::unique_ptr<vista::PlacementContent> VistaAdsClient::getPlacementContent(
    const std::string& placementId) {
    auto it = placements_.find(placementId);
    if (it == placements_.end())
        return std::make_unique<vista::PlacementContent>(nullptr, nullptr, nullptr);
    // Points into the map, whose nodes do not move; the content must not be shown after the client
    // is gone.
    Placement* p = &it->second;
    return std::make_unique<vista::PlacementContent>(
        p->slot, &backend_, [p](vista::ShowCallback finish) { p->finish = std::move(finish); });
}

bool VistaAdsClient::showNow(const std::string& placementId, vista::ShowCallback finish) {
    auto it = placements_.find(placementId);
    if (it == placements_.end() || !it->second.slot->beginShow()) return false;
    it->second.finish = std::move(finish);
    backend_.requestShow(it->second.slot);
    return true;
}

void VistaAdsClient::legacyShow() {
    showNow(ads::kVistaDefaultPlacement, nullptr);
}

void VistaAdsClient::legacyShow(const std::string& placementId, vista::ShowCallback finish) {
    // showNow gets a copy, so the callback is still intact here to report the failure.
    if (!showNow(placementId, finish) && finish) finish(vista::ShowResult::Failed);
}

}  // namespace game
