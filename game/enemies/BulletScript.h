#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/mission/ObjectTemplate.h"

namespace game {

// The player's bullet in a stand-alone level: one hit kills a soldier outright and counts him
// in the level's tally; a wall or the ground stops it; the monster only notices it.
class BulletScript : public engine::Component {
  public:
    std::string Death = "Death";
    ObjectTemplate Blood;
    ObjectTemplate Blast;  // not used

    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    void killSoldier(engine::Entity& soldier);
};

}  // namespace game
