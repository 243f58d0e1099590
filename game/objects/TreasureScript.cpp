/*
 * Marks the security breach cleared in the shared mission state when something tagged Player
 * enters; anything else is ignored.
 */
#include "game/objects/TreasureScript.h"

#include "engine/core/Engine.h"
#include "game/core/SharedGameState.h"

namespace game {

void TreasureScript::onTriggerEnter(engine::Entity& other) {
    if (!other.compareTag("Player")) return;
    log().info("Player Enters");
    missionState(*this).markSecurityBreachCleared();
}

}  // namespace game
