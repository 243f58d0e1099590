/*
 * Stands in for an ad network: load and play requests are only written down, as a weak reference
 * plus the slot's network and format, and the slot then waits for a test to drive it. The lookups
 * walk those records and filter by the slot's present state; fill, fail and watchToEnd are such a
 * lookup followed by calls on the slot it found. The request counts read the stored copies
 * instead, so they still include slots that are gone.
 */
#include "game/ads/ScriptedAdBackend.h"

#include <set>
#include <stdexcept>

namespace game {

namespace {
bool isKind(const AdSlot& s, AdNetwork network, AdFormat format) {
    return s.network() == network && s.format() == format && !s.detached();
}
}  // namespace

void ScriptedAdBackend::load(const std::shared_ptr<AdSlot>& slot) {
    // An empty throwOnLoad equals no format, so nothing throws by default. A load that throws is
    // not recorded, and loadCount leaves it out.
    if (throwOnLoad == slot->format()) throw std::runtime_error("scripted load failure");
    loads_.push_back(record(slot));
}

std::shared_ptr<AdSlot> ScriptedAdBackend::loading(AdNetwork network, AdFormat format,
                                                   const std::string& unitId) const {
    for (const auto& e : loads_) {
        auto s = e.slot.lock();
        if (s && isKind(*s, network, format) && s->isLoading() &&
            (unitId.empty() || s->unitId() == unitId))
            return s;
    }
    return nullptr;
}

std::shared_ptr<AdSlot> ScriptedAdBackend::showing(AdNetwork network, AdFormat format) const {
    for (auto it = shows_.rbegin(); it != shows_.rend(); ++it) {
        auto s = it->slot.lock();
        if (s && isKind(*s, network, format) && s->isShowing()) return s;
    }
    return nullptr;
}

bool ScriptedAdBackend::fill(AdNetwork network, AdFormat format, const std::string& unitId) {
    auto s = loading(network, format, unitId);
    if (!s) return false;
    s->finishLoad();
    return true;
}

bool ScriptedAdBackend::fail(AdNetwork network, AdFormat format, const std::string& message) {
    auto s = loading(network, format);
    if (!s) return false;
    s->failLoad(message);
    return true;
}

void ScriptedAdBackend::watchToEnd(AdNetwork network, AdFormat format) {
    // Looks up again each round, so the loop relies on close() ending the showing state. An ad put
    // on screen by a close handler is played as well.
    while (auto s = showing(network, format)) {
        s->open();
        s->start();
        s->complete();
        s->close();
    }
}

int ScriptedAdBackend::loadCount(AdNetwork network, AdFormat format) const {
    int n = 0;
    for (const auto& e : loads_) n += e.network == network && e.format == format ? 1 : 0;
    return n;
}

int ScriptedAdBackend::showCount(AdNetwork network, AdFormat format) const {
    int n = 0;
    for (const auto& e : shows_) n += e.network == network && e.format == format ? 1 : 0;
    return n;
}

int ScriptedAdBackend::showingCount() const {
    // A slot played twice has two entries in shows_; collecting addresses in a set counts it once.
    std::set<const AdSlot*> on;
    for (const auto& e : shows_)
        if (auto s = e.slot.lock(); s && s->isShowing() && !s->detached()) on.insert(s.get());
    return static_cast<int>(on.size());
}

}  // namespace game
