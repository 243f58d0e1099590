/*
 * Feeds the inherited rifle code from a HeliControler instead of a soldier's brain. The controller
 * is looked up once at scene start, and each override reads it live, so aim and damage follow its
 * current state. With no controller there is no sight, no continued burst and no damage to the
 * player.
 */
#include "game/enemies/NPCAttackHeli.h"

#include "engine/core/Entity.h"
#include "game/core/SharedGameState.h"
#include "game/enemies/HeliControler.h"

namespace game {

void NPCAttackHeli::onSceneStarted() {
    findReferences();
    heliControler = entity().getComponent<HeliControler>();
    // With the default fireRate of 0.097 this gives -0.194, a moment before clock zero.
    shootStartTime = -2.0 * fireRate;
}

bool NPCAttackHeli::sight(Sight& s) const {
    if (!heliControler) return false;
    s.target = heliControler->target;
    s.playerObj = heliControler->playerObj;
    s.targetIsCharacter = false;
    s.lastVisibleTargetPosition = heliControler->lastVisibleTargetPosition;
    s.targetEyeHeight = heliControler->targetEyeHeight;
    s.eyeHeight = heliControler->eyeHeight;
    s.searchMask = heliControler->searchMask;
    return true;
}

bool NPCAttackHeli::burstContinues() const {
    return heliControler && targetIsPlayerOrLean(heliControler->target);
}

bool NPCAttackHeli::playerBodyTakesDamage() const {
    return missionState(*this).ApplyDamage && heliControler && !heliControler->isDestroyed;
}

bool NPCAttackHeli::shooterDestroyed() const {
    return heliControler && heliControler->isDestroyed;
}

}  // namespace game
