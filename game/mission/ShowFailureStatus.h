#pragma once

#include "engine/core/Component.h"

namespace game {

// Decides, each time the failure status comes up, whether the failure panel shows: at once in
// the later levels, only every third time in the second level (build index 2).
class ShowFailureStatus : public engine::Component {
  public:
    engine::Entity* levelFail = nullptr;

    void onEnabled() override;
};

}  // namespace game
