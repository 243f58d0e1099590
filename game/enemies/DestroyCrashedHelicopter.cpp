/*
 * Destroys its object five seconds after an impact with something not tagged CrashedHelicopter;
 * such impacts each start a countdown, so the pending check skips a repeated destroy.
 */
#include "game/enemies/DestroyCrashedHelicopter.h"

#include "engine/core/Engine.h"

namespace game {

void DestroyCrashedHelicopter::onCollisionEnter(const engine::Collision& collision) {
    if (collision.other && collision.other->compareTag("CrashedHelicopter")) return;
    startRoutine(RemoveWreck());
}

engine::Routine DestroyCrashedHelicopter::RemoveWreck() {
    co_await engine::wait(5.0);
    if (!entity().isDestroyPending()) engine().destroy(entity());
}

}  // namespace game
