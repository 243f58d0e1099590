#pragma once

#include "engine/core/Component.h"

namespace game {

// The prisoner (or the king) waiting to be freed: faces the player as he comes near, cheers
// when he is close, and counts as saved once the player stands beside him.
class PrisnorScript : public engine::Component {
  public:
    engine::Entity* player = nullptr;
    float distance = 0.0f;

    void update() override;
};

}  // namespace game
