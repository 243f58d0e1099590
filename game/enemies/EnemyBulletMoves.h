#pragma once

#include "engine/core/Component.h"

namespace game {

// An enemy bullet of a stand-alone level: it homes on the player at 60 units a second.
class EnemyBulletMoves : public engine::Component {
  public:
    static constexpr float kSpeed = 60.0f;
    engine::Transform* Player = nullptr;

    void onSceneStarted() override;
    void update() override;
};

}  // namespace game
