#pragma once

#include "engine/core/Component.h"
#include "game/mission/ObjectTemplate.h"

namespace game {

// The oil drum of a stand-alone level: a bullet blasts it, its door slides open and the level
// is complete three seconds later.
class DrumScript : public engine::Component {
  public:
    engine::Entity* Door = nullptr;  // carries a position tween
    ObjectTemplate Blast;

    void onCollisionEnter(const engine::Collision& collision) override;

  private:
    engine::Routine CompleteLevel();
};

// Spawns a copy of `blast` at the prop's pose.
void spawnBlastAt(const ObjectTemplate& blast, engine::Entity& prop);
// Tells the level states on the object named "Canvas" that the level is complete.
void completeStandaloneLevel(engine::Engine& engine);

}  // namespace game
