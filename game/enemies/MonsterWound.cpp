/*
 * Passes a collision with a Bullet-tagged object on to the monster's health, unless the monster is
 * missing or disabled.
 */
#include "game/enemies/MonsterWound.h"

#include "engine/core/Entity.h"
#include "game/enemies/Monster.h"

namespace game {

void MonsterWound::onCollisionEnter(const engine::Collision& collision) {
    if (!monster || !monster->enabled() || !collision.other) return;
    if (collision.other->compareTag("Bullet")) monster->hlthdec();
}

}  // namespace game
