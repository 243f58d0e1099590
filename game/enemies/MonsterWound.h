#pragma once

#include "engine/core/Component.h"

namespace game {

class Monster;

// What hurts the monster in the level scenes: every player bullet that strikes it takes a
// tenth of its health bar.
class MonsterWound : public engine::Component {
  public:
    Monster* monster = nullptr;

    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
