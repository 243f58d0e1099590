#include "kit/LeanColliderDamage.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "kit/FPSPlayer.h"

namespace kit {

void LeanColliderDamage::onSceneStarted() {
    if (!FPSPlayerComponent) FPSPlayerComponent = entity().getComponentInParent<FPSPlayer>();
}

void LeanColliderDamage::ApplyDamage(float damage) {
    // On the player's own entity the shot already reached the player controller.
    if (FPSPlayerComponent && &FPSPlayerComponent->entity() != &entity())
        FPSPlayerComponent->ApplyDamage(damage, nullptr, false);
}

}  // namespace kit
