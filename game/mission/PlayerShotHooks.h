#pragma once

namespace kit {
class HitZone;
struct LivingHit;
class WeaponBehavior;
}  // namespace kit

namespace game {

class GameConstantsLocal;

// What the mission adds to the player's shots: the head-shot badge and bonus time, and the
// slow-motion bullet that replays special shots.
namespace PlayerShotHooks {

// Installs both hooks on one of the player's weapons.
void install(kit::WeaponBehavior& weapon);

// Whether a shot on a living character's zone starts the slow-motion bullet, from the
// mission's tallies and targets: `head` a head zone, `victim` a main target.
bool startsSlowMotion(const GameConstantsLocal& state, bool enableSlowMotionEffect, bool head,
                      bool victim);

// A head shot that landed normally: badge, five more seconds, "headshot" in the log.
void onHeadShot(kit::WeaponBehavior& weapon, kit::HitZone& zone);
// The slow-motion launch, when the decision says so: the character freezes, time slows to a
// tenth and a bullet flies from the camera to apply the damage. True when it took the shot.
bool onLivingCharacterHit(kit::LivingHit& hit);

}  // namespace PlayerShotHooks
}  // namespace game
