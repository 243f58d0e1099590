#pragma once

#include "engine/core/Component.h"

namespace engine {
class RenderSettings;
}
namespace kit {
class PlayerWeapons;
}

namespace game {

// The night-vision view of a scope: while the gun in hand is zoomed in, the scene's look
// switches to night vision; it ends when the scope is lowered. Each change is logged
// ("night vision on", "night vision off").
class NightScope : public engine::Component {
  public:
    kit::PlayerWeapons* weapons = nullptr;
    engine::RenderSettings* look = nullptr;

    bool on() const { return on_; }
    void lateUpdate() override;

  private:
    bool on_ = false;
};

}  // namespace game
