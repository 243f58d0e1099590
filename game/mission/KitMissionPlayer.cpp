/*
 * Adapts the kit's player to the calls the mission makes, reading and writing the kit's own
 * objects directly. The weapon, camera and input components may each be null; a setter then does
 * nothing, and a getter returns null, an empty string or -1.
 */
#include "game/mission/KitMissionPlayer.h"

#include "engine/core/Engine.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game {

float KitMissionPlayer::hitPoints() const {
    return player_.hitPoints;
}
// Hit points given back to a fallen player (a revive after the death fade) bring them back.
void KitMissionPlayer::setHitPoints(float hp) {
    // Revive takes the hit points itself, hence the early return. Zero or less for a dead player
    // is stored without a revive.
    if (player_.dead() && hp > 0.0f) {
        player_.Revive(hp);
        return;
    }
    player_.hitPoints = hp;
}
void KitMissionPlayer::setPaused(bool paused) {
    player_.paused = paused;
}
bool KitMissionPlayer::isPaused() const {
    return player_.paused;
}

engine::Camera* KitMissionPlayer::playerCamera() const {
    return player_.CameraControlComponent ? player_.CameraControlComponent->camera() : nullptr;
}

void KitMissionPlayer::setSilentShots(int entry, bool silent) {
    if (!player_.PlayerWeaponsComponent) return;
    if (kit::WeaponBehavior* w = player_.PlayerWeaponsComponent->weaponBehavior(entry))
        w->silentShots = silent;
}

void KitMissionPlayer::selectWeapon(int entry) {
    if (player_.PlayerWeaponsComponent) player_.PlayerWeaponsComponent->SelectWeapon(entry);
}

std::string KitMissionPlayer::currentWeaponObjectName() const {
    const kit::PlayerWeapons* w = player_.PlayerWeaponsComponent;
    // With five weapons, -1 and 5 both give an empty name. The test also keeps a negative index
    // from wrapping to a huge one in the cast below.
    if (!w || w->currentWeapon < 0 || w->currentWeapon >= static_cast<int>(w->weaponOrder.size()))
        return {};
    const engine::Entity* e = w->weaponOrder[static_cast<size_t>(w->currentWeapon)];
    return e ? e->name() : std::string();
}

// Unlike the name lookup, this returns an index in range even if its slot holds null.
int KitMissionPlayer::currentWeaponEntry() const {
    const kit::PlayerWeapons* w = player_.PlayerWeaponsComponent;
    if (!w || w->currentWeapon < 0 || w->currentWeapon >= static_cast<int>(w->weaponOrder.size()))
        return -1;
    return w->currentWeapon;
}

void KitMissionPlayer::stopPlayerControls() {
    if (kit::InputControl* in = player_.InputComponent) {
        in->setEnabled(false);
        // Clears the flags too, so a trigger or zoom held at this moment does not stay set.
        in->zoomPress = in->zoomHold = false;
        in->firePress = in->fireHold = false;
    }
    if (player_.CameraControlComponent) player_.CameraControlComponent->thirdPerson = true;
}

void KitMissionPlayer::circleThirdPersonCamera() {
    if (kit::InputControl* in = player_.InputComponent) {
        in->reloadPress = true;
        in->lookY = 0.0f;
        // Assigned, not added to, so repeated calls keep the same sideways look instead of
        // building it up.
        in->lookX = 0.35f;
    }
}

MissionKit::CharacterCount KitMissionPlayer::countActiveCharacters() const {
    CharacterCount c;
    for (const kit::CharacterDamage* d : engine_.findObjectsOfType<kit::CharacterDamage>())
        (d->victom ? c.victoms : c.enemies) += 1;
    return c;
}

}  // namespace game
