#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// A small frame-rate label near the bottom-right corner, measured on real
// time so it keeps counting while the game is paused.
class CountGameFPS : public engine::Component {
  public:
    float updateInterval = 0.5f;
    float x_location = 5.0f;
    float y_location = 5.0f;
    double lastInterval = 0.0;
    double frames = 0.0;
    double fps = 0.0;

    void onSceneStarted() override;
    void update() override;
    void onGui(engine::Gui& gui) override;

    std::string labelText() const;
};

}  // namespace game
