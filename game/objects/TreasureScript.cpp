#include "game/objects/TreasureScript.h"

#include "engine/core/Engine.h"
#include "game/core/GameConstantsLocal.h"

namespace game {

void TreasureScript::onTriggerEnter(engine::Entity& other) {
    if (!other.compareTag("Player")) return;
    log().info("Player Enters");
    GameConstantsLocal::markSecurityBreachCleared();
}

}  // namespace game
