/*
 * Ties the mission to the kit's weapons. Two callbacks are installed on a weapon: one passes head
 * shots to the mission controller, the other may take a hit on a living character and hand it to a
 * slow-motion bullet. The choice between a normal and a slow-motion shot comes from the shared
 * tallies and a few flags, apart from the launch itself.
 */
#include "game/mission/PlayerShotHooks.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/core/SharedGameState.h"
#include "game/enemies/NPCAttack.h"
#include "game/mission/GamePlay.h"
#include "game/mission/SlowMotionBullet.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/HitZone.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game::PlayerShotHooks {

namespace {
constexpr float kSlowMotionScale = 0.1f;

// The inventory decides first; the weapon's own object name counts only when there is no inventory
// or its index is out of range.
bool knifeInHand(const kit::WeaponBehavior& weapon) {
    const kit::PlayerWeapons* w = weapon.PlayerWeaponsComponent;
    if (!w || w->currentWeapon < 0 || w->currentWeapon >= static_cast<int>(w->weaponOrder.size()))
        return weapon.entity().name() == "Knife";
    const engine::Entity* e = w->weaponOrder[static_cast<size_t>(w->currentWeapon)];
    return e && e->name() == "Knife";
}
}  // namespace

void install(kit::WeaponBehavior& weapon) {
    weapon.onHeadShot = onHeadShot;
    weapon.onLivingCharacterHit = onLivingCharacterHit;
}

bool startsSlowMotion(const GameConstantsLocal& state, bool enableSlowMotionEffect, bool head,
                      bool victim) {
    if (!enableSlowMotionEffect) return false;
    const int remaining = state.enemiesToBeKilled - state.enemiesKilledCount;
    const int H = state.helicoptersToBeDestroyed;
    const int V = state.victomToBeKilled;
    // With helicopters due, a head shot on the last enemy gets no replay of its own: 10 to kill
    // and 9 down leaves remaining at 1, and only a main target still qualifies below.
    if (head && H != 0 && remaining != 1) return true;
    if (head && H == 0) return true;
    if (victim) return true;
    // A body shot on an ordinary enemy qualifies when it is the last one and the mission has
    // neither helicopters nor a main target.
    return H == 0 && remaining == 1 && V == 0;
}

void onHeadShot(kit::WeaponBehavior& weapon, kit::HitZone& /*zone*/) {
    if (knifeInHand(weapon)) return;
    // The same badge, log line and bonus time as a head shot of the slow-motion bullet.
    if (GamePlay* gp = GamePlay::find(weapon.engine())) gp->HeadshotAnim();
}

bool onLivingCharacterHit(kit::LivingHit& shot) {
    kit::WeaponBehavior& weapon = shot.weapon;
    const kit::CharacterDamage* character =
        shot.brain.entity().getComponent<kit::CharacterDamage>();
    const bool victim = character && character->victom;
    if (!startsSlowMotion(missionState(weapon), weapon.enableSlowMotionEffect, shot.head, victim))
        return false;
    // Checked before anything is frozen, so a refusal here leaves the character and the time scale
    // as they were.
    if (!weapon.slowMotionBullet || !weapon.CameraControlComponent) return false;

    shot.brain.StopCharacter();
    if (auto* gun = shot.brain.entity().getComponent<NPCAttack>()) gun->StopCharacter();
    // Has to come before setDamageValues, which plans the bullet's pace from the current time
    // scale.
    weapon.time().timeScale = kSlowMotionScale;

    engine::Entity& view = weapon.CameraControlComponent->entity();
    engine::Entity& bullet =
        weapon.scene().spawn("SlowMotionBullet", weapon.slowMotionBullet, &view);
    if (auto* flight = bullet.getComponent<SlowMotionBullet>()) {
        engine::Camera* cam = engine::Camera::main(weapon.engine());
        flight->setDamageValues(weapon.FPSPlayerComponent, shot.hit, weapon.damage, shot.direction,
                                cam ? &cam->transform() : &view.transform(), &weapon.transform(),
                                shot.head);
    }
    return true;
}

}  // namespace game::PlayerShotHooks
