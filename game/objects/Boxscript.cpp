/*
 * Marks the security breach cleared in the shared mission state when something tagged Player
 * enters the trigger; a solid collision with the player only writes a log line.
 */
#include "game/objects/Boxscript.h"

#include "engine/core/Engine.h"
#include "game/core/SharedGameState.h"

namespace game {

void Boxscript::onTriggerEnter(engine::Entity& other) {
    if (!other.compareTag("Player")) return;
    log().info("Player Enters");
    missionState(*this).markSecurityBreachCleared();
}

void Boxscript::onCollisionEnter(const engine::Collision& collision) {
    if (collision.other && collision.other->compareTag("Player"))
        log().info("Player Enterssssssssssssssssss");
}

}  // namespace game
