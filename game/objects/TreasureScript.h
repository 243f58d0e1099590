#pragma once

#include "engine/core/Component.h"

namespace game {

// The treasure: the player reaching it completes the special objective.
class TreasureScript : public engine::Component {
  public:
    void onTriggerEnter(engine::Entity& other) override;
};

}  // namespace game
