#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Graphic;
}

namespace game {

// The briefing's "FadeIn": the text dims out while the level changes and comes back with
// the new orders, which the level select swaps in halfway through.
class BriefingFade : public engine::Component {
  public:
    static constexpr float kSeconds = 1.0f;  // out and back in

    void SetTrigger(std::string_view trigger);
    void update() override;
    bool playing() const { return elapsed_ < kSeconds; }

  private:
    void applyAlpha(float alpha);
    float elapsed_ = kSeconds;
};

}  // namespace game
