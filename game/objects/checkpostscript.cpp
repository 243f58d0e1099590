/*
 * Answers a bullet's hit with a blast and a delayed level completion, both through the helpers
 * declared in DrumScript.h; no doors are moved.
 */
#include "game/objects/checkpostscript.h"

#include "engine/core/Engine.h"
#include "game/objects/DrumScript.h"

namespace game {

void checkpostscript::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.other || !collision.other->compareTag("Bullet")) return;
    log().info("on collision enterLGI");
    spawnBlastAt(Blast, entity());
    startRoutine(CompleteLevel());
}

engine::Routine checkpostscript::CompleteLevel() {
    // Suspends this routine alone, so the blast is already spawned while it waits.
    co_await engine::wait(3.0);
    completeStandaloneLevel(engine());
}

}  // namespace game
