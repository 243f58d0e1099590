#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "game/mission/ObjectTemplate.h"

namespace engine {
class Text;
}

namespace game {

class GameStates;

// The player's 100 points of health in a stand-alone level. Enemy bullets take 10, a monster's
// bite 5; at zero the level fails.
class PlayerHealth : public engine::Component {
  public:
    std::int32_t health = 100;
    std::int32_t totalhealth = 100;
    engine::Text* healthtext = nullptr;
    engine::Text* totalhealthtext = nullptr;
    engine::Entity* cam = nullptr;
    ObjectTemplate Blood;

    void healthdec() { health -= 10; }
    void healthdecMonster() { health -= 5; }

    void onSceneStarted() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    GameStates* states_ = nullptr;
};

}  // namespace game
