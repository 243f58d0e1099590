#pragma once

#include "engine/core/Component.h"

namespace game {

// On a gunship's wreck: once it hits the ground (or anything but its own parts) it is
// removed five seconds later.
class DestroyCrashedHelicopter : public engine::Component {
  public:
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::Routine RemoveWreck();
};

}  // namespace game
