/*
 * Keeps one interstitial slot per location name, made the first time the name is used. The slot's
 * begin calls gate the backend: a refused beginLoad or beginShow sends no request. Slot events
 * carry the rest, as a finished load can start a showing that waited for it, and the end of a
 * showing can start the next load.
 */
#include "game/ads/ChartboostClient.h"

#include "game/ads/AdBackend.h"

namespace game {

// Slots are shared and can outlive the client, while their handlers hold `this` and a map entry,
// so each is detached before those go.
ChartboostClient::~ChartboostClient() {
    for (auto& [name, l] : locations_) l.slot->detach();
}

ChartboostClient::Location& ChartboostClient::at(const std::string& location) {
    auto it = locations_.find(location);
    if (it != locations_.end()) return it->second;
    Location& l = locations_[location];
    l.slot = std::make_shared<AdSlot>(AdNetwork::Chartboost, AdFormat::Interstitial, location);
    // Entries of the map stay put, so the handlers may keep `l`.
    l.slot->events.loaded = [this, &l] {
        if (!l.showWhenCached) return;
        // Cleared first, so one waiting request gives one showing and a later automatic load stays
        // cached.
        l.showWhenCached = false;
        if (l.slot->beginShow()) backend_.requestShow(l.slot);
    };
    l.slot->events.failedToLoad = [&l](const std::string&) { l.showWhenCached = false; };
    auto ended = [this, &l] {
        if (autoCache_ && l.slot->beginLoad()) backend_.requestLoad(l.slot);
    };
    l.slot->events.closed = ended;
    l.slot->events.showFailed = ended;
    l.slot->events.destroyed = ended;
    return l;
}

void ChartboostClient::cacheInterstitial(const std::string& location) {
    ++cacheCalls_;
    Location& l = at(location);
    if (l.slot->beginLoad()) backend_.requestLoad(l.slot);
}

bool ChartboostClient::hasInterstitial(const std::string& location) const {
    auto it = locations_.find(location);
    return it != locations_.end() && it->second.slot->isLoaded();
}

void ChartboostClient::showInterstitial(const std::string& location) {
    ++showCalls_;
    Location& l = at(location);
    if (l.slot->beginShow()) {
        backend_.requestShow(l.slot);
        return;
    }
    // A request made during a showing is dropped, not kept for the next ad.
    if (l.slot->isShowing()) return;
    l.showWhenCached = true;
    if (l.slot->beginLoad()) backend_.requestLoad(l.slot);
}

std::shared_ptr<AdSlot> ChartboostClient::location(const std::string& location) const {
    auto it = locations_.find(location);
    return it == locations_.end() ? nullptr : it->second.slot;
}

}  // namespace game
