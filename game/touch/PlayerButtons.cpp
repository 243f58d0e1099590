/*
 * Passes button presses on to the assigned PlayerActions, and runs the ending of a level when an
 * entity tagged "Key" enters the trigger. The trigger handler starts a routine, so the wait
 * between opening the doors and completing the level does not block it.
 */
#include "game/touch/PlayerButtons.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/PositionTween.h"
#include "game/core/MessageNames.h"
#include "game/mission/GameStates.h"

namespace game {

void PlayerButtons::ShootBtn() {
    // With no actions assigned, this and the other buttons do nothing.
    if (actions) actions->shoot();
}

void PlayerButtons::ZoomBtn() {
    if (actions) actions->toggleZoom();
}

void PlayerButtons::GunChangeBtn() {
    if (actions) actions->changeGun();
}

void PlayerButtons::JumpBtn() {
    if (actions) actions->jump();
}

void PlayerButtons::onTriggerEnter(engine::Entity& other) {
    if (!other.compareTag("Key")) return;
    // The key vanishes from view; the object and its collider stay.
    if (auto* look = other.getComponent<engine::MeshRenderer>()) {
        look->setEnabled(false);
        engine().destroy(*look);
    }
    startRoutine(OpenDoorsAndFinish());
}

engine::Routine PlayerButtons::OpenDoorsAndFinish() {
    if (engine::Entity* doors = engine().find(messages::kDoors))
        if (auto* tween = doors->getComponent<engine::PositionTween>()) tween->setEnabled(true);
    co_await engine::wait(3.0);
    // Looked up only after the wait; missing doors do not keep the level from completing.
    if (GameStates* states = GameStates::onCanvas(engine())) states->LevelComplete();
}

}  // namespace game
