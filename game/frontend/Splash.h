#pragma once

#include "engine/core/Component.h"

namespace game {

// The title card: after three seconds of game time, the main menu.
class Splash : public engine::Component {
  public:
    void onSceneStarted() override;

  private:
    engine::Routine Wait();
};

}  // namespace game
