#pragma once

#include "engine/core/Component.h"
#include "game/mission/ObjectTemplate.h"

namespace game {

// A gun that fires a physical bullet at the player every `delay` seconds: a stand-alone level
// soldier's rifle, or a fixed turret.
class GunFires : public engine::Component {
  public:
    static constexpr float kMuzzleSpeed = 200.0f;
    static constexpr float kBulletLife = 0.5f;

    ObjectTemplate bullet;  // a rigid body, tagged "EnemyBullet" to hurt the player
    ObjectTemplate spark;
    engine::Transform* gun = nullptr;
    double temptime = 0.0;
    float delay = 2.0f;
    engine::Transform* Player = nullptr;

    void onSceneStarted() override;
    void update() override;

  private:
    void fire();
};

}  // namespace game
