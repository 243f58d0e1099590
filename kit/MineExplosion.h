#pragma once

#include "engine/core/Component.h"

namespace kit {

// A mine: set off by a shot or by someone stepping into its trigger; the
// explosive object on the same entity does the blast.
class MineExplosion : public engine::Component {
  public:
    void ApplyDamage(float damage);
    void onTriggerEnter(engine::Entity& other) override;
};

}  // namespace kit
