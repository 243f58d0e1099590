#pragma once

#include "engine/core/Component.h"

namespace kit {
class ExplosiveObject;
}

namespace game {

// The player's thrown grenade: it blows up (through its explosive object) when
// the fuse runs out, and every time it lands it sets the enemies within 20
// units hunting the player.
class GrenadeObject : public engine::Component {
  public:
    float fuseTimeAmt = 3.0f;
    double startTime = 0.0;
    kit::ExplosiveObject* ExplosiveObjectComponent = nullptr;

    void onSceneStarted() override;
    void onEnabled() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::Routine alertEnemies();
};

}  // namespace game
