#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

// A ledge of the level: reaching it switches on another trigger volume.
class EdgeClimbTriggerActivate : public engine::Component {
  public:
    engine::Collider* triggerToActivate = nullptr;

    void onTriggerEnter(engine::Entity& other) override;
};

}  // namespace game
