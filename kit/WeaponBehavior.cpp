/*
 * Runs one of the player's weapons from trigger to damage. Each frame update, for the weapon in
 * hand only, reads the input and calls Reload and Fire. Fire spends a round and sends each pellet
 * through shoot, which casts the ray and gives the nearest hit outside the player to handleHit.
 * Reloading is a routine that runs alongside, with reloading_ holding off fire and zoom meanwhile.
 * shootStartTime_ both paces the shots and times the muzzle flash.
 */
#include "kit/WeaponBehavior.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/HitZone.h"
#include "kit/InputControl.h"
#include "kit/KitLayers.h"
#include "kit/PlayerWeapons.h"
#include "kit/PositionalSound.h"
#include "kit/ShotDamage.h"
#include "kit/ShotEffects.h"

namespace kit {

namespace {
constexpr float kMeleeReach = 1.6f;
constexpr int kMaxUpgradeLevel = 5;
}  // namespace

WeaponBehavior::WeaponBehavior() : shotMask(layers::kPlayerShotMask) {}

bool WeaponBehavior::isCurrent() const {
    return PlayerWeaponsComponent && PlayerWeaponsComponent->CurrentWeaponBehaviorComponent == this;
}

// Links set before the scene starts are kept; only empty ones are looked up, first among the
// parents and, for the player, then in the whole scene.
void WeaponBehavior::onSceneStarted() {
    if (!PlayerWeaponsComponent)
        PlayerWeaponsComponent = entity().getComponentInParent<PlayerWeapons>();
    if (!FPSPlayerComponent) FPSPlayerComponent = entity().getComponentInParent<FPSPlayer>();
    if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::find(engine());
    if (!CameraControlComponent)
        CameraControlComponent = entity().getComponentInParent<CameraControl>();
    if (FPSPlayerComponent) input_ = FPSPlayerComponent->InputComponent;
    // The unzoomed view is read once, here. Without a camera it stays 0, which update takes as a
    // sign to leave the field of view alone.
    if (CameraControlComponent)
        if (auto* cam = CameraControlComponent->camera()) normalFOV_ = cam->fieldOfView;
    applyUpgrades();
}

// Adds to the current counts, so a second call would add the levels again. Level 3 turns 30 rounds
// of 30 into 33 of 33. A stored level outside 1..5 is ignored, not clamped.
void WeaponBehavior::applyUpgrades() {
    if (!magazineUpgradeKey.empty()) {
        const int level = store().getInt(magazineUpgradeKey);
        if (level >= 1 && level <= kMaxUpgradeLevel) {
            bulletsLeft += level;
            bulletsPerClip += level;
            bulletsToReload += level;
        }
    }
    if (isSniper && !rangeUpgradeKey.empty()) {
        const int level = store().getInt(rangeUpgradeKey);
        if (level >= 1 && level <= kMaxUpgradeLevel) range += 10.0f * static_cast<float>(level);
    }
}

void WeaponBehavior::lateUpdate() {
    if (!muzzleFlash) return;
    auto* r = muzzleFlash->getComponent<engine::MeshRenderer>();
    if (!r) return;
    r->visible = !meleeActive && time().time < shootStartTime_ + flashTime;
    if (r->visible) showFlashFading(*r);
}

// A see-through flash dies away over its time and shrinks a little; each shot's star is turned
// from the last one's, so a burst flickers instead of showing one still shape.
void WeaponBehavior::showFlashFading(engine::MeshRenderer& flash) {
    const float age =
        flashTime > 0.0f ? static_cast<float>(time().time - shootStartTime_) / flashTime : 0.0f;
    // Runs from 1 at the shot to 0 at the end of the flash. Halfway, at 0.5, a see-through flash
    // has alpha 0.625 and the scale is 0.85.
    const float left = 1.0f - std::clamp(age, 0.0f, 1.0f);
    if (flash.material && flash.material->transparent)
        flash.material->color.a = 0.25f + 0.75f * left;
    engine::Transform& t = muzzleFlash->transform();
    t.setLocalScale(glm::vec3(0.7f + 0.3f * left));
    // The turn goes 0, 25, 50 degrees and starts over with every third shot.
    t.setLocalRotation(glm::angleAxis(glm::radians(25.0f * static_cast<float>(shotsFired_ % 3)),
                                      glm::vec3(0.0f, 0.0f, 1.0f)));
}

void WeaponBehavior::update() {
    if (!isCurrent() || !FPSPlayerComponent || FPSPlayerComponent->paused ||
        FPSPlayerComponent->dead() || !input_)
        return;
    zoomIsActive = input_->zoomHold && !meleeActive && !reloading_;
    // Written every frame, but only by the weapon in hand, so the other weapons don't fight over
    // the camera.
    if (CameraControlComponent && normalFOV_ > 0.0f)
        if (auto* cam = CameraControlComponent->camera())
            cam->fieldOfView = zoomIsActive ? zoomFOV : normalFOV_;
    if (input_->reloadPress) Reload();
    // A tap shorter than a frame is a press with no hold: an automatic gun still fires a round.
    const bool trigger =
        semiAuto || meleeActive ? input_->firePress : input_->fireHold || input_->firePress;
    if (trigger) Fire();
}

// Returns true only if a shot went off. Pulling the trigger on an empty magazine starts a reload
// instead, and the interval is not restarted.
bool WeaponBehavior::Fire() {
    if (reloading_ || time().time < shootStartTime_ + fireRate) return false;
    if (!meleeActive && bulletsLeft <= 0) {
        Reload();
        return false;
    }
    shootStartTime_ = time().time;
    ++shotsFired_;
    if (!meleeActive) --bulletsLeft;
    const engine::Transform& view =
        CameraControlComponent ? CameraControlComponent->transform() : transform();
    const glm::vec3 forward = view.forward();
    playClipAtPoint(audio(), fireSound, view.position(), silentShots ? 0.3f : 1.0f, 0.0f);
    if (!silentShots && !meleeActive) alertListeners(view.position());
    // A swing is one ray, and a projectile count of 0 or less still fires one.
    const int pellets = meleeActive ? 1 : std::max(projectileCount, 1);
    for (int i = 0; i < pellets; ++i) {
        glm::vec3 dir = forward;
        // A lone projectile flies dead straight. Pellets are pushed sideways and up by at most
        // 0.04 of the forward length, about 2.3 degrees on each axis; the sum is longer than 1,
        // hence the normalize.
        if (pellets > 1)
            dir = glm::normalize(forward +
                                 view.right() * random().range(-pelletSpread, pelletSpread) +
                                 view.up() * random().range(-pelletSpread, pelletSpread));
        shoot(dir);
    }
    // One kick per shot, after all its pellets are cast.
    if (CameraControlComponent && !meleeActive) CameraControlComponent->addRecoil(recoilAmount);
    // The last round starts the reload without waiting for another pull; with no spare rounds
    // Reload does nothing.
    if (!meleeActive && bulletsLeft == 0) Reload();
    return true;
}

// Every AI in the scene is told, however far away; any limit on hearing is left to hearShot.
void WeaponBehavior::alertListeners(glm::vec3 from) {
    for (AI* ai : engine().findObjectsOfType<AI>()) ai->hearShot(from);
}

void WeaponBehavior::shoot(glm::vec3 direction) {
    const engine::Transform& view =
        CameraControlComponent ? CameraControlComponent->transform() : transform();
    const glm::vec3 origin = view.position();
    const float reach = meleeActive ? kMeleeReach : range;
    engine::Physics::of(engine()).raycastAll({origin, direction}, reach, hits_, shotMask);
    // The root is used so that hits anywhere in the player's hierarchy, weapons included, are
    // skipped.
    const engine::Transform& self =
        FPSPlayerComponent ? FPSPlayerComponent->transform().root() : transform().root();
    const engine::RaycastHit* hit = nearestHitOutside(hits_, self);
    ShotEffects* effects = FPSPlayerComponent ? FPSPlayerComponent->shotEffects() : nullptr;
    if (effects && !meleeActive) {
        const glm::vec3 from = muzzle ? muzzle->transform().position() : origin;
        effects->BulletTracers(direction, from, tracerDist, tracerDistSwim, true);
    }
    hasLastHit_ = hit != nullptr;
    if (!hit) return;
    // Copied because the hit points into hits_, which the next pellet's ray refills. After a
    // shotgun blast lastHit therefore tells of the last pellet alone.
    lastHit_ = *hit;
    handleHit(lastHit_, origin, direction);
}

void WeaponBehavior::handleHit(const engine::RaycastHit& hit, glm::vec3 origin,
                               glm::vec3 direction) {
    engine::Entity& e = *hit.entity();
    if (engine::RigidBody* rb = hit.rigidbody(); rb && !rb->isKinematic())
        rb->addForceAtPosition(direction * force, hit.point, engine::ForceMode::Impulse);
    HitZone* zone = e.getComponent<HitZone>();
    // Only a living zone on the hit zone layer can start the slow-motion bullet, mark a hit for
    // the player or count as a head shot. Any other zone just takes the damage.
    if (zone && e.layer() == layers::kHitZone && zone->alive()) {
        LivingHit living{*this, hit, *zone, *zone->AIComponent, direction, zone->isHead()};
        // The hook is asked only if the setting is on and a hook is set. When it answers true,
        // damage, hit time and head shot are all skipped here, while the push above and the impact
        // effects below still happen.
        const bool takenOver =
            enableSlowMotionEffect && onLivingCharacterHit && onLivingCharacterHit(living);
        if (!takenOver) {
            zone->ApplyDamage(damage, direction, origin, &transform(), true, false);
            if (FPSPlayerComponent) FPSPlayerComponent->UpdateHitTime(zone->isHead());
            if (zone->isHead()) playClipAtPoint(audio(), zone->headShot, hit.point, 1.0f);
            // The knife is told apart by its entity's name, so renaming that entity would make its
            // head hits count.
            if (zone->isHead() && entity().name() != "Knife" && onHeadShot)
                onHeadShot(*this, *zone);
        }
    } else if (zone) {
        zone->ApplyDamage(damage, direction, origin, &transform(), true, false);
    } else if (auto* character = e.getComponent<CharacterDamage>()) {
        character->ApplyDamage(damage, direction, origin, &transform(), true, false, nullptr, 0.0f);
    } else {
        damageProp(e, damage);
    }
    if (ShotEffects* fx = FPSPlayerComponent ? FPSPlayerComponent->shotEffects() : nullptr) {
        fx->ImpactEffects(hit.collider, hit.point, false, meleeActive, hit.normal);
        fx->BulletMarks(hit, meleeActive);
    }
}

void WeaponBehavior::Reload() {
    if (reloading_ || meleeActive || bulletsLeft >= bulletsPerClip || ammo <= 0) return;
    // The id is kept so that cancelReload can stop this very routine.
    reloadId_ = startRoutine(reloadRoutine());
}

// Put away mid-reload, the weapon comes back with the reload undone.
void WeaponBehavior::onDisabled() {
    reloading_ = false;
}

void WeaponBehavior::cancelReload() {
    if (!reloading_) return;
    // A stopped routine never reaches its own last line, so the flag has to be cleared here.
    // Rounds already put in stay in.
    stopRoutine(reloadId_);
    reloading_ = false;
}

float WeaponBehavior::reloadProgress() const {
    if (!reloading_) return 0.0f;
    if (reloadTime <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>((time().time - reloadStartTime_) / reloadTime), 0.0f,
                      1.0f);
}

engine::Routine WeaponBehavior::reloadRoutine() {
    reloading_ = true;
    reloadStartTime_ = time().time;
    // Each pass waits the full reload time and then moves up to bulletsToReload rounds. With 10 of
    // 30 left and 30 per reload, one pass puts in 20; a gun loading 1 at a time with 4 of 6 left
    // needs two passes.
    while (bulletsLeft < bulletsPerClip && ammo > 0) {
        // The rounds move only after the wait, so a reload cut short during it costs no ammo.
        co_await engine::wait(reloadTime);
        const int room = bulletsPerClip - bulletsLeft;
        // The floor of 1 matters: with bulletsToReload at 0 nothing would ever be put in and the
        // loop would not end. Room and ammo cap the rest, so the magazine can't overfill nor the
        // spares go below zero.
        const int put = std::min({room, std::max(bulletsToReload, 1), ammo});
        bulletsLeft += put;
        ammo -= put;
    }
    reloading_ = false;
}

}  // namespace kit
