#include "game/ads/AdBackend.h"

namespace game {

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

}  // namespace game
