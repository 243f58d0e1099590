/*
 * Wraps an ad slot as a rewarded video or a native ad. Loading and showing first ask the slot
 * whether the step is allowed and then pass it to the backend, whose results return as slot events
 * and are forwarded to the game's callbacks. Disposing detaches the slot and blocks further loads
 * and shows.
 */
#include "game/ads/AudienceNetworkClient.h"

#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "game/ads/AdBackend.h"

namespace game::audience {

namespace {
// A copy runs, so a callback may dispose of the ad that calls it.
template <typename F, typename... A>
void call(const F& f, A&&... a) {
    if (auto copy = f) copy(std::forward<A>(a)...);
}
}  // namespace

// The handlers capture this, which is why the ad cannot be copied and why its destructor disposes
// of it.
RewardedVideoAd::RewardedVideoAd(AdBackend& backend, std::string placementId)
    : backend_(backend),
      slot_(std::make_shared<AdSlot>(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo,
                                     std::move(placementId))) {
    AdSlot::Events& e = slot_->events;
    e.loaded = [this] { call(onLoaded); };
    e.failedToLoad = [this](const std::string& m) { call(onFailedToLoad, m); };
    e.opened = [this] { call(onImpression); };
    e.clicked = [this] { call(onClicked); };
    e.completed = [this] { call(onServerValidated); };
    e.closed = [this] { call(onClosed); };
    // A failed show is reported as a close, so game code waiting for the end of the video
    // continues either way.
    e.showFailed = [this] { call(onClosed); };
    e.destroyed = [this] { call(onActivityDestroyed); };
}

RewardedVideoAd::~RewardedVideoAd() {
    dispose();
}

void RewardedVideoAd::loadAd() {
    // A load the slot refuses is dropped silently, with no callback from here.
    if (!disposed_ && slot_->beginLoad()) backend_.requestLoad(slot_);
}

// False means the backend was not asked to show anything, so the caller must carry on itself
// instead of waiting for onClosed.
bool RewardedVideoAd::show() {
    if (disposed_ || !slot_->beginShow()) return false;
    backend_.requestShow(slot_);
    return true;
}

void RewardedVideoAd::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The backend receives the slot as a shared pointer and may hold it longer than this ad lives,
    // so the link back must be cut here.
    slot_->detach();
}

NativeAd::NativeAd(AdBackend& backend, std::string placementId)
    : backend_(backend),
      slot_(std::make_shared<AdSlot>(AdNetwork::AudienceNetwork, AdFormat::NativeAd,
                                     std::move(placementId))) {
    AdSlot::Events& e = slot_->events;
    // The text parts are filled before onLoaded runs, so the callback can lay them out directly.
    e.loaded = [this] {
        advertiserName = "Ridgeline Outfitters";
        socialContext = "Liked by 2.3k players";
        body = "Field-tested boots and packs for every ridge.";
        sponsoredLabel = "Sponsored";
        callToAction = "Learn More";
        call(onLoaded);
        // The media follows the text parts.
        call(onMediaDownloaded);
    };
    e.failedToLoad = [this](const std::string& m) { call(onFailedToLoad, m); };
    e.opened = [this] { call(onImpression); };
    e.clicked = [this] { call(onClicked); };
}

NativeAd::~NativeAd() {
    dispose();
}

void NativeAd::loadAd() {
    if (!disposed_ && slot_->beginLoad()) backend_.requestLoad(slot_);
}

// Null views are skipped: a media view, no action view and an icon give a count of 2. A view
// without a Button is counted but gets no click listener.
void NativeAd::registerInteractiveViews(engine::Entity* mediaView, engine::Entity* callToActionView,
                                        engine::Entity* icon) {
    interactiveViews_ = 0;
    // Button listeners can outlast the ad. A weak pointer lets the slot go, and a later touch then
    // does nothing.
    std::weak_ptr<AdSlot> weak = slot_;
    for (engine::Entity* view : {mediaView, callToActionView, icon}) {
        if (!view) continue;
        ++interactiveViews_;
        // A touch on any registered view is a click on the ad.
        if (auto* b = view->getComponent<engine::Button>())
            b->addListener([weak] {
                if (auto s = weak.lock()) s->click();
            });
    }
    // Registering the views is what starts the showing; a native ad has no separate show call.
    if (!disposed_ && slot_->beginShow()) backend_.requestShow(slot_);
}

void NativeAd::dispose() {
    if (disposed_) return;
    disposed_ = true;
    slot_->detach();
}

}  // namespace game::audience
