/*
 * Reads how many markers are open from the store and switches each marker's two looks to match.
 * The count is read in onCreated() and used in onSceneStarted().
 */
#include "game/frontend/Campaign2_Unlock.h"

#include "engine/core/Entity.h"
#include "engine/store/ProgressStore.h"
#include "game/core/ProgressKeys.h"

namespace game {

void Campaign2_Unlock::onCreated() {
    // A stored 0 is raised to 1 and written back.
    if (store().getInt(keys::kCampaign2Completed) == 0)
        store().setInt(keys::kCampaign2Completed, 1);
    unlockedCount = store().getInt(keys::kCampaign2Completed);
}

void Campaign2_Unlock::onSceneStarted() {
    const auto show = [](const std::vector<engine::Entity*>& looks, size_t i, bool on) {
        // A strip built with fewer markers simply shows what it has.
        if (i < looks.size() && looks[i]) looks[i]->setActive(on);
    };
    for (int i = 0; i < kMarkers; ++i) {
        // With a count of 3, indices 0 to 2 are open and index 3 is locked, since 4 > 3.
        const bool open = i + 1 <= unlockedCount;
        show(unlocked, static_cast<size_t>(i), open);
        show(locked, static_cast<size_t>(i), !open);
    }
}

}  // namespace game
