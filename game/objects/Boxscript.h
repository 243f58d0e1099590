#pragma once

#include "engine/core/Component.h"

namespace game {

// A prop the player walks into to take it (a box, the crown, the compass): completes the
// special objective.
class Boxscript : public engine::Component {
  public:
    void onTriggerEnter(engine::Entity& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
