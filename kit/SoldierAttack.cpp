/*
 * Fires a soldier's rifle in bursts. Fire only loads burstLeft_; update then spends it, one shot
 * each time fireRate has passed, and lateUpdate shows the flash from the same lastShot_ time. The
 * aim comes from the brain's last sight of the target, so without an AI on the entity nothing is
 * fired.
 */
#include "kit/SoldierAttack.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "kit/AI.h"
#include "kit/FPSPlayer.h"
#include "kit/PositionalSound.h"
#include "kit/ShotDamage.h"
#include "kit/ShotEffects.h"

namespace kit {

void SoldierAttack::onSceneStarted() {
    brain_ = entity().getComponent<AI>();
}

// Calls during a burst do not lengthen it. The component is switched back on because StopCharacter
// turns it off.
void SoldierAttack::Fire() {
    if (!enabled()) setEnabled(true);
    if (burstLeft_ <= 0) burstLeft_ = std::max(burstShots, 1);
}

void SoldierAttack::StopCharacter() {
    burstLeft_ = 0;
    stopAllRoutines();
    setEnabled(false);
}

void SoldierAttack::update() {
    if (burstLeft_ <= 0 || !brain_ || time().time < lastShot_ + fireRate) return;
    fireOneShot();
    --burstLeft_;
    lastShot_ = time().time;
}

void SoldierAttack::lateUpdate() {
    if (!muzzleFlash) return;
    if (auto* r = muzzleFlash->getComponent<engine::MeshRenderer>())
        r->visible = time().time < lastShot_ + flashTime;
}

void SoldierAttack::fireOneShot() {
    engine::Random& rnd = random();
    const glm::vec3 eye = transform().position() + glm::vec3(0.0f, brain_->eyeHeight, 0.0f);
    glm::vec3 aim = brain_->lastVisibleTargetPosition;
    // Within 2.5 units the shot goes straight to the seen position; beyond that it gets the random
    // error and is raised by half the target's eye height.
    if (glm::distance(transform().position(), aim) > 2.5f) {
        aim += glm::vec3(rnd.range(-inaccuracy, inaccuracy), rnd.range(-inaccuracy, inaccuracy),
                         rnd.range(-inaccuracy, inaccuracy));
        aim.y += brain_->targetEyeHeight * 0.5f;
    }
    const glm::vec3 toAim = aim - eye;
    const float length = glm::length(toAim);
    // An aim point at the eye gives no direction to divide out. Nothing is fired, though update
    // still takes the shot off the burst.
    if (length < 1e-4f) return;
    const glm::vec3 dir = toAim / length;
    ++totalShots_;
    FPSPlayer* player = FPSPlayer::find(engine());
    ShotEffects* effects = player ? player->shotEffects() : nullptr;
    if (effects && muzzleFlash)
        effects->BulletTracers(dir, muzzleFlash->transform().position(), -3.0f, 0.0f, false);
    playClipAtPoint(audio(), fireSound, eye, 0.8f, 1.0f, rnd.range(0.86f, 1.0f), 3.0f, 300.0f);
    // The ray ends at the aim point: an aim error that falls short or wide is a miss.
    engine::Physics::of(engine()).raycastAll({eye, dir}, length + 0.6f, hits_, brain_->searchMask);
    const engine::RaycastHit* hit = nearestHitOutside(hits_, transform());
    if (!hit) return;
    // With damage 8 a hit costs between 8 and 16.
    const float amount = rnd.range(damage, 2.0f * damage);
    applyEnemyShot(*hit, dir, amount, transform(), effects);
}

}  // namespace kit
