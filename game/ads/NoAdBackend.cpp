#include "game/ads/NoAdBackend.h"

namespace game {

void NoAdBackend::tick(float dt) {
    std::vector<std::shared_ptr<AdSlot>> due;
    std::erase_if(pending_, [&](Pending& p) {
        p.left -= dt;
        if (p.left > 0.0f) return false;
        if (auto s = p.slot.lock()) due.push_back(std::move(s));
        return true;
    });
    // Failing may ask for new loads; those wait their own turn.
    for (auto& s : due) s->failLoad(kMessage);
}

}  // namespace game
