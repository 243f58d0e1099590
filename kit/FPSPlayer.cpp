/*
 * Keeps the player's life state and decides who holds the cursor. Scene start fills in the
 * component pointers that were not assigned. A fatal hit disables the input and starts the fade
 * routine, and Revive undoes both.
 */
#include "kit/FPSPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Platform.h"
#include "kit/CameraControl.h"
#include "kit/FPSWalker.h"
#include "kit/InputControl.h"
#include "kit/PlayerWeapons.h"
#include "kit/ShotEffects.h"

namespace kit {

FPSPlayer* FPSPlayer::find(engine::Engine& engine) {
    return engine.findObjectOfType<FPSPlayer>();
}

void FPSPlayer::onSceneStarted() {
    if (!InputComponent) InputComponent = entity().getComponent<InputControl>();
    if (!FPSWalkerComponent) FPSWalkerComponent = entity().getComponent<FPSWalker>();
    if (!CameraControlComponent)
        CameraControlComponent = entity().getComponentInChildren<CameraControl>();
    if (!PlayerWeaponsComponent && weaponObj)
        PlayerWeaponsComponent = weaponObj->getComponentInChildren<PlayerWeapons>(true);
}

ShotEffects* FPSPlayer::shotEffects() const {
    return weaponObj ? weaponObj->getComponent<ShotEffects>() : nullptr;
}

void FPSPlayer::update() {
    // Under a full-screen ad the pointer is the ad's, to press its buttons with.
    const bool inControl = !paused && !dead_ && holdCursor && !time().suspended;
    // Compared with the platform's own state, so the lock is requested only when it differs, and
    // is taken again if something else released it.
    if (platform().cursorLocked() != inControl) platform().setCursorLocked(inControl);
}

void FPSPlayer::onDisabled() {
    platform().setCursorLocked(false);
}

void FPSPlayer::ApplyDamage(float damage, engine::Transform* attacker, bool isMeleeAttack) {
    (void)isMeleeAttack;
    if (dead_ || damage <= 0.0f) return;
    hitPoints -= damage;
    // Runs before the death test, so the hook still sees dead() as false and may find hitPoints
    // below zero.
    if (onDamaged) onDamaged(damage, attacker);
    if (hitPoints > 0.0f) return;
    hitPoints = 0.0f;
    dead_ = true;
    if (InputComponent) InputComponent->setEnabled(false);
    startRoutine(deathFade());
}

void FPSPlayer::UpdateHitTime(bool headShot) {
    hitTime_ = time().time;
    headHit_ = headShot;
}

bool FPSPlayer::hitMarkerVisible() const {
    // hitTime_ starts far in the past, so no marker shows before the first hit.
    return time().time - hitTime_ < hitMarkerTime;
}

void FPSPlayer::Revive(float hp) {
    if (!dead_) return;
    // The fade must stop first, or it would go on raising fade_ and report the death of a living
    // player. This ends every routine on the component.
    stopAllRoutines();
    dead_ = false;
    fade_ = 0.0f;
    hitPoints = hp;
    if (InputComponent) InputComponent->setEnabled(true);
}

engine::Routine FPSPlayer::deathFade() {
    const double start = time().time;
    while (fade_ < 1.0f) {
        co_await engine::nextFrame();
        // Taken from the elapsed time: 0.5 s into a 2 s fade gives 0.25. A fade time of 0 finishes
        // after one frame.
        fade_ = deathFadeTime > 0.0f
                    ? std::min(1.0f, static_cast<float>((time().time - start) / deathFadeTime))
                    : 1.0f;
    }
    log().info("player died");
    if (onDeathFadedOut) onDeathFadedOut();
}

}  // namespace kit
