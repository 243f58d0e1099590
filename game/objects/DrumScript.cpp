/*
 * Answers a bullet's hit by spawning a blast, setting the doors moving and, after a wait, sending
 * the canvas the level-complete message. The blast and completion helpers are free functions
 * because checkpostscript uses them too.
 */
#include "game/objects/DrumScript.h"

#include "engine/core/Engine.h"
#include "engine/ui/PositionTween.h"
#include "game/core/MessageNames.h"

namespace game {

void spawnBlastAt(const ObjectTemplate& blast, engine::Entity& prop) {
    if (!blast) return;
    engine::Entity* copy = blast.spawn(prop.scene());
    if (!copy) return;
    // The copy takes over the prop's position and rotation, but not its scale.
    copy->transform().setPosition(prop.transform().position());
    copy->transform().setRotation(prop.transform().rotation());
}

void completeStandaloneLevel(engine::Engine& engine) {
    // The level states listen for this message on the canvas of a stand-alone level.
    if (engine::Entity* canvas = engine.find(messages::kCanvas))
        canvas->sendMessage(messages::kLevelComplete);
}

namespace {
void enableTween(engine::Entity* e) {
    if (!e) return;
    if (auto* tween = e->getComponent<engine::PositionTween>()) {
        // A tween that is already enabled has to be told to play; one that is still off is only
        // switched on.
        if (tween->enabled()) tween->play();
        tween->setEnabled(true);
    }
}
}  // namespace

void DrumScript::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.other || !collision.other->compareTag("Bullet")) return;
    log().info("on collision enterLGI");
    spawnBlastAt(Blast, entity());
    enableTween(Door);
    startRoutine(CompleteLevel());
}

engine::Routine DrumScript::CompleteLevel() {
    // Comes before the wait, so the doors are set moving ahead of the three seconds and not after
    // them.
    enableTween(engine().find(messages::kDoors));
    co_await engine::wait(3.0);
    completeStandaloneLevel(engine());
}

}  // namespace game
