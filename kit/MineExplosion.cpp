/*
 * Turns a shot or the player's step into damage on the explosive child.
 */
#include "kit/MineExplosion.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "kit/ExplosiveObject.h"
#include "kit/FPSPlayer.h"

namespace kit {

// The amount matters only as positive: the child gets its hit points plus one.
void MineExplosion::ApplyDamage(float damage) {
    if (damage <= 0.0f) return;
    if (auto* x = entity().getComponentInChildren<ExplosiveObject>(true))
        x->ApplyDamage(x->hitPoints + 1.0f);
}

void MineExplosion::onTriggerEnter(engine::Entity& other) {
    if (other.getComponentInParent<FPSPlayer>()) ApplyDamage(1.0f);
}

}  // namespace kit
