#pragma once

#include "engine/core/Component.h"

namespace kit {

class FPSPlayer;

// The collider that sticks out while the player leans round a corner: shots on it hurt him.
class LeanColliderDamage : public engine::Component {
  public:
    FPSPlayer* FPSPlayerComponent = nullptr;  // found above it when left null

    void ApplyDamage(float damage);
    void onSceneStarted() override;
};

}  // namespace kit
