#pragma once

#include "engine/core/Component.h"

namespace kit {

// A prop held in place (a sign, a rock on a ledge) that a shot knocks loose:
// its kinematic rigid body becomes dynamic and falls.
class FallingObject : public engine::Component {
  public:
    float hitPoints = 1.0f;

    void ApplyDamage(float damage);
    bool fallen() const { return fallen_; }

  private:
    bool fallen_ = false;
};

}  // namespace kit
