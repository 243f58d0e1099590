#pragma once

#include "engine/core/Component.h"
#include "kit/KeyBindings.h"

namespace engine {
class Entity;
}

namespace game {

class GamePlay;

// The mission's on-screen buttons from the keyboard and the gamepad: the back key (Escape,
// the gamepad's Start) pauses a running mission and resumes it again, and closes the gun
// chooser; the gun chooser and the knife have keys of their own. With the cursor held for
// mouse look, this is how a player reaches those buttons.
class MissionKeys : public engine::Component {
  public:
    GamePlay* gp = nullptr;
    const kit::KeyBindings* keys = nullptr;   // the player's keys; the defaults when unset
    engine::Entity* settingsPanel = nullptr;  // while it is up, it has the keys

    void update() override;

  private:
    bool running() const;
};

}  // namespace game
