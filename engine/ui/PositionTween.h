#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Slides its object from `from` to `to` once enabled (a widget's anchored
// position, or the local position of a plain object). Runs on real time by
// default, so panels still slide in while the game is paused.
class PositionTween : public Component {
  public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0.3f;
    float delay = 0.0f;
    bool ignoreTimeScale = true;

    bool finished() const { return elapsed_ >= delay + duration; }
    // Starts over from `from`.
    void play();

    void onEnabled() override { play(); }
    void update() override;

  private:
    void apply(float t);
    float elapsed_ = 0.0f;
};

}  // namespace engine
