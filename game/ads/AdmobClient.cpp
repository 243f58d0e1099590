/*
 * Wraps ad slots in the AdMob objects the game holds, turning slot callbacks into events that can
 * be subscribed to. A load or a full-screen show first asks the slot to change state and goes to
 * the backend only if the slot agrees, so repeated calls are dropped. The backend is handed a
 * shared pointer to the slot, while the callbacks point straight at the handle, so each handle
 * detaches its slot before it goes away.
 */
#include "game/ads/AdmobClient.h"

#include "game/ads/AdBackend.h"
#include "game/ads/AdSettings.h"

namespace game {
namespace admob {

namespace {
// The banner and interstitial handles raise the same five events from their slot.
void wireShared(AdSlot& slot, AdEvents& e) {
    slot.events.loaded = [&e] { e.onAdLoaded.raise(); };
    slot.events.failedToLoad = [&e](const std::string& m) { e.onAdFailedToLoad.raise(m); };
    slot.events.opened = [&e] { e.onAdOpening.raise(); };
    slot.events.closed = [&e] { e.onAdClosed.raise(); };
    // A video that could not play closes without ever having opened.
    slot.events.showFailed = [&e] { e.onAdClosed.raise(); };
    slot.events.leftApplication = [&e] { e.onAdLeavingApplication.raise(); };
}
}  // namespace

BannerView::BannerView(AdBackend& backend, std::string unitId, AdSize size, AdPosition position)
    : backend_(backend),
      slot_(std::make_shared<AdSlot>(AdNetwork::Admob, AdFormat::Banner, std::move(unitId))),
      size_(size),
      position_(position) {
    // Must come first, since the banner then replaces the shared `loaded` handler with its own.
    wireShared(*slot_, *this);
    // The strip appears once it has loaded, until hidden.
    slot_->events.loaded = [this] {
        // The backend is told before the subscribers, so if one of them hides the banner, the
        // hidden state is the last one reported.
        backend_.bannerChanged(slot_);
        onAdLoaded.raise();
    };
}

// Only the slot is let go here: the backend notices a banner whose slot has gone.
BannerView::~BannerView() {
    slot_->detach();
}

void BannerView::loadAd(const AdRequest& request) {
    if (destroyed_) return;
    lastRequest_ = request;
    // While the slot is loading or loaded, a further call only replaces the stored request.
    if (slot_->beginLoad()) backend_.requestLoad(slot_);
}

void BannerView::show() {
    if (destroyed_) return;
    // Can be set before the load ends; the `loaded` handler then reports the slot with this flag
    // as it stands.
    slot_->visible = true;
    slot_->trace("showing");
    backend_.bannerChanged(slot_);
}

void BannerView::hide() {
    if (destroyed_) return;
    slot_->visible = false;
    slot_->trace("hidden");
    backend_.bannerChanged(slot_);
}

void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    slot_->visible = false;
    // Detached before the backend is told, so nothing the backend does in answer can reach the
    // subscribers.
    slot_->detach();
    backend_.bannerChanged(slot_);
}

InterstitialAd::InterstitialAd(AdBackend& backend, std::string unitId)
    : backend_(backend),
      slot_(std::make_shared<AdSlot>(AdNetwork::Admob, AdFormat::Interstitial, std::move(unitId))) {
    wireShared(*slot_, *this);
}

InterstitialAd::~InterstitialAd() {
    destroy();
}

void InterstitialAd::loadAd(const AdRequest& request) {
    if (destroyed_) return;
    lastRequest_ = request;
    if (slot_->beginLoad()) backend_.requestLoad(slot_);
}

// Dropped without an event unless the ad is loaded; callers check isLoaded() to know.
void InterstitialAd::show() {
    if (!destroyed_ && slot_->beginShow()) backend_.requestShow(slot_);
}

void InterstitialAd::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    slot_->detach();
}

RewardBasedVideoAd::~RewardBasedVideoAd() {
    // There is no slot until the first load.
    if (slot_) slot_->detach();
}

void RewardBasedVideoAd::wire() {
    AdSlot& s = *slot_;
    s.events.loaded = [this] { onAdLoaded.raise(); };
    s.events.failedToLoad = [this](const std::string& m) { onAdFailedToLoad.raise(m); };
    s.events.opened = [this] { onAdOpening.raise(); };
    s.events.started = [this] { onAdStarted.raise(); };
    s.events.completed = [this] {
        onAdRewarded.raise(Reward{ads::kAdmobRewardType, ads::kAdmobRewardAmount});
    };
    s.events.leftApplication = [this] { onAdLeavingApplication.raise(); };
    // All three ways a showing can end share this. Subscribers run first, and if one calls
    // loadAd() itself, the held load finds the slot busy and does nothing. startLoad() may detach
    // the slot whose handler is running, which works because the slot calls a copy.
    auto closed = [this] {
        onAdClosed.raise();
        if (loadAfterClose_) {
            loadAfterClose_ = false;
            startLoad();
        }
    };
    s.events.closed = closed;
    s.events.showFailed = closed;
    s.events.destroyed = closed;
}

// A load asked for during a showing waits for its end, and the latest one wins: asking for unit A
// and then B while a video plays loads only B afterwards.
void RewardBasedVideoAd::loadAd(const AdRequest& request, const std::string& unitId) {
    ++loadCalls_;
    lastRequest_ = request;
    unitId_ = unitId;
    if (slot_ && slot_->isShowing()) {
        loadAfterClose_ = true;
        return;
    }
    startLoad();
}

void RewardBasedVideoAd::startLoad() {
    // A slot that is loading or loaded is left alone, even when another unit id was asked for.
    if (slot_ && slot_->state() != AdSlot::State::Empty) return;
    // A slot's unit id is fixed when it is built, so a different id needs a new slot, wired again;
    // the same id reuses the empty one.
    if (!slot_ || slot_->unitId() != unitId_) {
        if (slot_) slot_->detach();
        slot_ = std::make_shared<AdSlot>(AdNetwork::Admob, AdFormat::RewardedVideo, unitId_);
        wire();
    }
    if (slot_->beginLoad()) backend_.requestLoad(slot_);
}

void RewardBasedVideoAd::show() {
    if (slot_ && slot_->beginShow()) backend_.requestShow(slot_);
}

}  // namespace admob

// The caller owns the banner, and nothing loads until its loadAd() is called.
std::unique_ptr<admob::BannerView> AdmobClient::createBanner(const std::string& unitId,
                                                             admob::AdSize size,
                                                             admob::AdPosition position) {
    return std::make_unique<admob::BannerView>(backend_, unitId, size, position);
}

std::unique_ptr<admob::InterstitialAd> AdmobClient::createInterstitial(const std::string& unitId) {
    return std::make_unique<admob::InterstitialAd>(backend_, unitId);
}

}  // namespace game
