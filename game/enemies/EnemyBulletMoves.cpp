/*
 * Steers its object straight at the player's current position each frame, or leaves it still when
 * no tagged player was found at scene start.
 */
#include "game/enemies/EnemyBulletMoves.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/enemies/MoveTowards.h"

namespace game {

void EnemyBulletMoves::onSceneStarted() {
    if (engine::Entity* player = engine().findWithTag("Player")) Player = &player->transform();
}

void EnemyBulletMoves::update() {
    if (!Player) return;
    const glm::vec3 target = Player->position();
    transform().lookAt(target);
    // At 60 units a second, a 0.02 s frame moves it 1.2 units.
    transform().setPosition(moveTowards(transform().position(), target, kSpeed * time().deltaTime));
}

}  // namespace game
