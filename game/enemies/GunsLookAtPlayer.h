#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps its object (a turret's barrel, a guard's head) turned to the player.
class GunsLookAtPlayer : public engine::Component {
  public:
    engine::Transform* Player = nullptr;

    void update() override;
};

}  // namespace game
