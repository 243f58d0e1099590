/*
 * Traces each load and show request before handing the slot to the backend's own load or play.
 * Full-screen slots are also remembered, weakly, so screenTaken() can tell whether one is still
 * up.
 */
#include "game/ads/AdBackend.h"

#include <algorithm>

namespace game {

namespace {
bool takesScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Video ||
           format == AdFormat::RewardedVideo;
}
}  // namespace

void AdBackend::requestLoad(const std::shared_ptr<AdSlot>& slot) {
    slot->traceTo(log_);
    slot->trace("loading");
    load(slot);
}

void AdBackend::requestShow(const std::shared_ptr<AdSlot>& slot) {
    slot->traceTo(log_);
    slot->trace("showing");
    show(slot);
}

void AdBackend::show(const std::shared_ptr<AdSlot>& slot) {
    if (slot && takesScreen(slot->format())) fullScreen_.push_back(slot);
    play(slot);
}

bool AdBackend::screenTaken() {
    // Slots leave the list only here, once freed, detached or no longer showing.
    std::erase_if(fullScreen_, [](const std::weak_ptr<AdSlot>& w) {
        auto s = w.lock();
        return !s || s->detached() || !s->isShowing();
    });
    return !fullScreen_.empty();
}

}  // namespace game
