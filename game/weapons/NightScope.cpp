/*
 * Follows the zoom of the gun in hand and passes each change to the render settings.
 */
#include "game/weapons/NightScope.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game {

void NightScope::lateUpdate() {
    const kit::WeaponBehavior* gun = weapons ? weapons->CurrentWeaponBehaviorComponent : nullptr;
    const bool scoped = gun && gun->zoomIsActive;
    // Without this test the log would gain a line every frame.
    if (scoped == on_) return;
    on_ = scoped;
    if (look) look->nightVision = scoped;
    engine().log().info(scoped ? "night vision on" : "night vision off");
}

}  // namespace game
