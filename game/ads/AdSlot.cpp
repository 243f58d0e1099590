/*
 * Runs the life of one ad as a state machine: Empty, Loading, Loaded, Showing, then Empty again.
 * Each transition checks the current state and ignores a call that comes in the wrong one, so a
 * late or repeated backend call fires nothing. The state changes before the handler runs, so a
 * handler for a close can begin the next load at once. Banners differ: they count as on screen
 * while Loaded.
 */
#include "game/ads/AdSlot.h"

#include "engine/core/Log.h"

namespace game {

const char* networkName(AdNetwork network) {
    switch (network) {
        case AdNetwork::Admob:
            return "AdMob";
        case AdNetwork::Vista:
            return "Vista Ads";
        case AdNetwork::Chartboost:
            return "Chartboost";
        case AdNetwork::AudienceNetwork:
            return "Audience Network";
    }
    // Reached only by a value outside the enum.
    return "?";
}

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Video:
            return "video";
        case AdFormat::RewardedVideo:
            return "rewarded video";
        case AdFormat::NativeAd:
            return "native ad";
    }
    return "?";
}

namespace {
// A copy runs, so a handler may let go of the slot's owner (and its handlers) safely.
template <typename F, typename... A>
void fire(const F& f, A&&... a) {
    // Calling an empty std::function throws, so the copy is tested before it is called.
    if (auto copy = f) copy(std::forward<A>(a)...);
}
}  // namespace

void AdSlot::trace(std::string_view what) const {
    // detach() clears the log, so a detached slot writes no more lines.
    if (!log_) return;
    std::string line = networkName(network_);
    line += ' ';
    line += formatName(format_);
    line += ' ';
    line += unitId_;
    line += ": ";
    line += what;
    log_->info(line);
}

bool AdSlot::beginLoad() {
    if (state_ != State::Empty) return false;
    state_ = State::Loading;
    return true;
}

bool AdSlot::beginShow() {
    if (state_ != State::Loaded) return false;
    state_ = State::Showing;
    // Cleared when a showing starts, not when it ends, so completed() still answers for the last
    // showing after the close.
    completed_ = false;
    return true;
}

void AdSlot::finishLoad() {
    if (state_ != State::Loading) return;
    state_ = State::Loaded;
    trace("loaded");
    fire(events.loaded);
}

// Goes back to Empty rather than to a failed state, so beginLoad() works again for a retry.
void AdSlot::failLoad(const std::string& message) {
    if (state_ != State::Loading) return;
    state_ = State::Empty;
    trace("failed to load: " + message);
    fire(events.failedToLoad, message);
}

// A banner stays loaded while it is on screen; the player opening it is an event of its own.
bool AdSlot::bannerOnScreen() const {
    return format_ == AdFormat::Banner && state_ == State::Loaded;
}

void AdSlot::open() {
    if (state_ == State::Showing || bannerOnScreen()) fire(events.opened);
}

void AdSlot::start() {
    if (state_ == State::Showing) fire(events.started);
}

// Leaves the slot Showing: a close must still follow before it can load again.
void AdSlot::complete() {
    if (state_ != State::Showing) return;
    completed_ = true;
    fire(events.completed);
}

void AdSlot::click() {
    if (state_ == State::Showing || bannerOnScreen()) fire(events.clicked);
}

void AdSlot::leaveApplication() {
    if (state_ == State::Showing || state_ == State::Loaded) fire(events.leftApplication);
}

void AdSlot::close() {
    // A banner reports the close but stays Loaded, so it needs no new load to be shown again.
    if (bannerOnScreen()) {
        trace("closed");
        fire(events.closed);
        return;
    }
    if (state_ != State::Showing) return;
    state_ = State::Empty;
    trace("closed");
    fire(events.closed);
}

void AdSlot::failShow() {
    if (state_ != State::Showing) return;
    state_ = State::Empty;
    trace("failed to show");
    fire(events.showFailed);
}

// Ends like close() but fires `destroyed`, so an owner that sets no handler for it hears nothing.
void AdSlot::destroyWithoutClose() {
    if (state_ != State::Showing) return;
    state_ = State::Empty;
    trace("taken away without a close");
    fire(events.destroyed);
}

}  // namespace game
