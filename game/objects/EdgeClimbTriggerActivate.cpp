/*
 * Enables the linked collider when anything enters this trigger, whatever its tag; an unset link
 * does nothing.
 */
#include "game/objects/EdgeClimbTriggerActivate.h"

#include "engine/physics/Collider.h"

namespace game {

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Entity& /*other*/) {
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}

}  // namespace game
