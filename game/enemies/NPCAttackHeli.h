#pragma once

#include "game/enemies/NPCAttack.h"

namespace game {

class HeliControler;

// A gunship's gun: the soldier's rifle aimed from the gunship's flight state. It is set up
// once when the scene starts, aims only at the player, and stops hurting him (and flashing)
// once the gunship has exploded.
class NPCAttackHeli : public NPCAttack {
  public:
    HeliControler* heliControler = nullptr;

    void onEnabled() override {}
    void onSceneStarted() override;

  protected:
    bool sight(Sight& out) const override;
    bool burstContinues() const override;
    bool playerBodyTakesDamage() const override;
    bool shooterDestroyed() const override;
};

}  // namespace game
