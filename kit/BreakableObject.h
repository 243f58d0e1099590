#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace kit {

// Glass, crates, bottles: broken by enough damage, after which it is gone.
class BreakableObject : public engine::Component {
  public:
    float hitPoints = 10.0f;
    engine::ClipRef breakSound;

    void ApplyDamage(float damage);
    bool broken() const { return broken_; }

  private:
    bool broken_ = false;
};

}  // namespace kit
