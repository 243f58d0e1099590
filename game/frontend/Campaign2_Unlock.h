#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Entity;
}

namespace game {

// The strip of the second campaign's 20 markers, shown locked or unlocked from the stored
// count. The first marker is always open: the count is started at 1.
class Campaign2_Unlock : public engine::Component {
  public:
    static constexpr int kMarkers = 20;

    std::vector<engine::Entity*> locked;    // the locked look of each marker
    std::vector<engine::Entity*> unlocked;  // the unlocked look of each marker
    int unlockedCount = 0;

    void onCreated() override;
    void onSceneStarted() override;
};

}  // namespace game
