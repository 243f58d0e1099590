#pragma once

#include "engine/core/Component.h"

namespace kit {

// A mine: set off by any shot or by the player stepping into its trigger. The
// blast is an explosive object on a child, so that shots reach the mine itself first.
class MineExplosion : public engine::Component {
  public:
    void ApplyDamage(float damage);
    void onTriggerEnter(engine::Entity& other) override;
};

}  // namespace kit
