/*
 * Compares a button's level with the stored counter once, at scene start, so a raised counter
 * shows only after the scene is loaded again.
 */
#include "game/frontend/LevelLockingCheck.h"

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "game/core/ProgressKeys.h"

namespace game {

void LevelLockingCheck::onSceneStarted() {
    const int n = store().getInt(keys::kOpl);
    engine::Entity* lock = entity().child(0);
    isCurrentLevelLocked = n < CurrValue;
    if (lock) lock->setActive(isCurrentLevelLocked);
    // With n = 3, level 4 stays clickable and level 5 does not.
    if (isCurrentLevelLocked)
        if (auto* button = entity().getComponent<engine::Button>())
            button->interactable = n + 1 == CurrValue;
}

}  // namespace game
