#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

// The security room: while the player stays inside, the lock-breaking bar fills; once it is
// nearly full the special objective is complete. Leaving empties the bar.
class SecurityBreachHadler : public engine::Component {
  public:
    engine::Image* bar = nullptr;
    bool setBarValue = false;
    engine::AudioSource* sound = nullptr;

    void onSceneStarted() override;
    void onTriggerEnter(engine::Entity& other) override;
    void onTriggerExit(engine::Entity& other) override;
    void fixedUpdate() override;
};

}  // namespace game
