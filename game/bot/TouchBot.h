#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Engine;
struct InputEvent;
}  // namespace engine

namespace game {
class MissionTouchControls;
}

namespace game::bot {

// Plays a mission with fingers only: the bots' key, mouse and look presses become touches on
// the missions' touch controls (the walking stick, the look pad, the fire and scope buttons),
// as a phone player without a keyboard plays.
class TouchBot : public engine::Component {
  public:
    static TouchBot& install(engine::Engine& engine);

    void update() override;
    void onDestroyed() override;

  private:
    enum Finger { kLook = 20, kFire = 21, kWalk = 22, kScope = 23 };

    bool take(const engine::InputEvent& e);
    glm::vec2 centreOf(const char* name) const;
    void steerStick();
    void turnView();
    void holdButton(int finger, const char* name, bool want, bool& down);

    MissionTouchControls* controls_ = nullptr;
    int sceneToken_ = -1;
    std::set<std::string> keys_;
    bool fireWanted_ = false, fireDown_ = false;
    bool scopeWanted_ = false, scopeDown_ = false;
    glm::vec2 look_{0.0f};
    bool lookDown_ = false;
    glm::vec2 lookAt_{0.0f}, lookHome_{0.0f};
    glm::vec2 stick_{0.0f};
    bool walkDown_ = false;
};

}  // namespace game::bot
