/*
 * Turns its object to face the player each frame, if one is set.
 */
#include "game/enemies/GunsLookAtPlayer.h"

#include "engine/core/Transform.h"

namespace game {

void GunsLookAtPlayer::update() {
    if (Player) transform().lookAt(Player->position());
}

}  // namespace game
