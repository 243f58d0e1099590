#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class ClipAnimation;

// The monster of a stand-alone level: it waits until the player comes within 15 units, then
// runs at him and, once within 2, bites every `delay` seconds. Its health is the local x scale
// of its health bar; when that reaches 0 it falls and the level is complete 3 seconds later.
class Monster : public engine::Component {
  public:
    static constexpr float kWakeDistance = 15.0f;
    static constexpr float kBiteDistance = 2.0f;

    engine::Entity* health = nullptr;
    std::string runing = "runing", attack1 = "attack1";
    engine::Transform* palyerx = nullptr;
    bool ismove = false, isstop = false;
    float speed = 6.0f;
    float distance = 0.0f;
    double temptime = 0.0;
    float delay = 1.0f;
    // What a bite does where the player has no PlayerHealth (a mission's player: the kit's).
    std::function<void()> onBite;

    // A tenth of a full health bar.
    void hlthdec();

    void onSceneStarted() override;
    void update() override;

  private:
    engine::Routine Die();
    void play(const std::string& clip);
    ClipAnimation* clips_ = nullptr;
};

}  // namespace game
