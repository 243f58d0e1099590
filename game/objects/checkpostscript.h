#pragma once

#include "engine/core/Component.h"
#include "game/mission/ObjectTemplate.h"

namespace game {

// The weapon check-post of a stand-alone level: a bullet blasts it and the level is complete
// three seconds later.
class checkpostscript : public engine::Component {
  public:
    ObjectTemplate Blast;

    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::Routine CompleteLevel();
};

}  // namespace game
