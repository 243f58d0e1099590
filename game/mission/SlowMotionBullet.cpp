/*
 * Flies the slow-motion bullet from launch to hit and then gives play back. The shot's data is
 * stored and the pace planned first; after that each frame moves the bullet and then places the
 * camera behind it. Arrival, by distance or by trigger, applies the damage once and starts the
 * closing routine. A skip or an overlong flight ends the sequence directly instead, and either way
 * the time scale is restored, the mission is told and the bullet is destroyed. The second bullet
 * type does its work on contact, without flying itself or steering the camera.
 */
#include "game/mission/SlowMotionBullet.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/mission/GamePlay.h"
#include "game/mission/ObjectTemplate.h"
#include "kit/FPSPlayer.h"
#include "kit/HitZone.h"

namespace game {

// A hit whose entity is gone or has no HitZone deals no damage, yet the player's hit marker is
// still updated. Without a camera the origin is passed as the shot's starting position.
void applySlowMotionDamage(const engine::RaycastHit& hit, float amount, glm::vec3 direction,
                           engine::Transform* camera, engine::Transform* attacker,
                           kit::FPSPlayer* player, bool headShot) {
    engine::Entity* zoneEntity = hit.entity();
    if (auto* zone = zoneEntity ? zoneEntity->getComponent<kit::HitZone>() : nullptr)
        zone->ApplyDamage(amount, direction, camera ? camera->position() : glm::vec3(0.0f),
                          attacker, true, false);
    if (player) player->UpdateHitTime(headShot);
}

// ---- SlowMotionBullet --------------------------------------------------------------------

void SlowMotionBullet::setDamageValues(kit::FPSPlayer* p, const engine::RaycastHit& h, float d,
                                       glm::vec3 dir, engine::Transform* cam,
                                       engine::Transform* mine, bool head) {
    FPSPlayerComponent = p;
    hit = h;
    damageAmt = d;
    directionArg = dir;
    camera = cam;
    myTransform = mine;
    isHeadshot = head;
    hitCollider = h.collider;
    // Comes last because it reads hit.point and the time scale, which the launcher must already
    // have lowered.
    planFlight();
}

void SlowMotionBullet::onEnabled() {
    rigidBody = entity().getComponent<engine::RigidBody>();
    // The bullet is spawned under the view; detaching it keeps the camera's movement from carrying
    // it along.
    transform().setParent(nullptr);
    gp = GamePlay::find(engine());
    if (gp) gp->EnableSlowMotionBullet();
}

// From rest, with an even acceleration, the bullet covers the distance to the hit point in
// flightRealSeconds of real time at the time scale it was launched with.
void SlowMotionBullet::planFlight() {
    from_ = transform().position();
    aim_ = hit.point;
    const float distance = glm::distance(from_, aim_);
    // At a time scale of 0.1, 1.5 real seconds become 0.15 scaled ones. The floor of 0.01 keeps a
    // stopped clock from giving a zero duration.
    const float scaledSeconds = flightRealSeconds * std::max(time().timeScale, 0.01f);
    if (distance > 1e-3f && scaledSeconds > 0.0f) {
        // Follows from distance = accel * t * t / 2: 45 units in 0.15 scaled seconds need an
        // acceleration of 4000 and reach a top speed of 600. A shorter distance than the test
        // allows keeps the default pace.
        accel = 2.0f * distance / (scaledSeconds * scaledSeconds);
        maxSpeed = accel * scaledSeconds;
        // A bullet that has not arrived in twice its planned time (its target ran away from
        // it) gives up, so the player is never kept waiting.
        maxLifetime = 2.0f * scaledSeconds;
    }
    chasing_ = true;
}

void SlowMotionBullet::update() {
    if (finished_) return;
    const engine::Input& in = input();
    if (!time().suspended && (in.getMouseButtonDown(0) || in.backKeyDown())) {
        skip();
        return;
    }
    // After the hit the bullet stays put, but the skip above still works until the closing routine
    // sets finished_.
    if (!isHitEnemy) fly(time().deltaTime);
}

void SlowMotionBullet::fly(float dt) {
    if (dt <= 0.0f) return;
    // Refreshed from the handle before the hit is used; when the target has been freed, aim_ keeps
    // its last known position and the flight goes on.
    hit.collider = hitCollider.get();
    if (engine::Transform* target = hit.transform()) aim_ = target->position();
    const glm::vec3 here = transform().position();
    if (glm::distance(aim_, here) > 1e-4f) transform().lookAt(aim_);
    speed = std::min(speed + dt * accel, maxSpeed);
    const float step = speed * dt;
    // A long step would jump through the hit zone's trigger: reaching the aim point is arrival.
    if (glm::distance(aim_, here) <= step) {
        transform().setPosition(aim_);
        arrive();
        return;
    }
    const glm::vec3 next = here + transform().forward() * step;
    if (rigidBody)
        rigidBody->movePosition(next);
    else
        transform().setPosition(next);
    lifetime += dt;
    if (lifetime > maxLifetime) {
        isHitEnemy = true;  // stops the flight: the sequence is over
        finish();
    }
}

void SlowMotionBullet::lateUpdate() {
    if (!chasing_ || !camera) return;
    const glm::vec3 path = aim_ - from_;
    const float length = glm::length(path);
    // Taken from the launch point to the aim point, not from the bullet's heading, so it stays
    // defined when the bullet sits on its target. With a path along +x and the bullet at (10, 0,
    // 0), the camera stands at (8.4, 0.35, 0).
    const glm::vec3 along = length > 1e-4f ? path / length : directionArg;
    const glm::vec3 bullet = transform().position();
    camera->setPosition(bullet - along * chaseDistance + glm::vec3(0.0f, chaseHeight, 0.0f));
    camera->lookAt(aim_);
}

void SlowMotionBullet::endSlowMotion() {
    time().timeScale = 1.0f;
    // Stops lateUpdate from placing the camera any longer.
    chasing_ = false;
    log().info("Bullet camera over");
}

void SlowMotionBullet::onTriggerEnter(engine::Entity& other) {
    if (!other.compareTag("Flesh") || hitOnce || finished_) return;
    arrive();
}

void SlowMotionBullet::arrive() {
    // The distance test in fly and the trigger can both report the same arrival; the damage must
    // land once.
    if (hitOnce) return;
    isHitEnemy = true;
    hitOnce = true;
    if (isHeadshot && onceHeadshotCheck) {
        onceHeadshotCheck = false;
        if (gp) gp->HeadshotAnim();
    }
    hit.collider = hitCollider.get();
    applySlowMotionDamage(hit, damageAmt, directionArg, camera, myTransform, FPSPlayerComponent,
                          isHeadshot);
    // Only the first child is hidden: the entity itself has to live on, as it plays the sound and
    // runs the closing routine.
    if (entity().childCount() > 0) entity().child(0)->setActive(false);
    if (auto* sound = entity().getComponent<engine::AudioSource>()) sound->play();
    if (bulletHitParticle) {
        hitparticle = &scene().spawn("hitparticle", bulletHitParticle);
        hitparticle->transform().setPosition(hit.point);
        hitparticle->transform().setRotation(transform().rotation());
    }
    startRoutine(Closing());
}

// The player has seen enough: the shot lands now and play goes on at once.
void SlowMotionBullet::skip() {
    if (!hitOnce) arrive();
    // Must follow arrive, which starts Closing; left running, that routine would end the sequence
    // a second time beside finish.
    stopAllRoutines();
    if (hitparticle) engine().destroy(*hitparticle);
    if (decay) engine().destroy(*decay);
    finish();
}

void SlowMotionBullet::finish() {
    finished_ = true;
    endSlowMotion();
    if (gp) gp->DisableSlowMotionBullet();
    engine().destroy(entity());
}

engine::Routine SlowMotionBullet::Closing() {
    log().info("Bullet Hit Enemy");
    co_await engine::wait(bulletDisableTime - 1.0f);
    if (hitparticle) engine().destroy(*hitparticle);
    if (decay) engine().destroy(*decay);
    endSlowMotion();
    // The time scale is back to 1 here, so this is a full second of normal play before the mission
    // is told.
    co_await engine::wait(1.0);
    // Set before the final wait so that a click during it cannot reach skip and report the end
    // twice.
    finished_ = true;
    if (gp) gp->DisableSlowMotionBullet();
    co_await engine::wait(0.01);
    engine().destroy(entity());
}

// ---- CallRequiredFire --------------------------------------------------------------------

void CallRequiredFire::setDamageValues(kit::FPSPlayer* p, const engine::RaycastHit& h, float d,
                                       glm::vec3 dir, engine::Transform* cam,
                                       engine::Transform* mine) {
    FPSPlayerComponent = p;
    hit = h;
    hitCollider = h.collider;
    damageAmt = d;
    directionArg = dir;
    camera = cam;
    myTransform = mine;
}

void CallRequiredFire::onEnabled() {
    transform().setParent(nullptr);
    gp = GamePlay::find(engine());
    if (gp) gp->EnableSlowMotionBullet();
}

void CallRequiredFire::update() {
    if (isHitEnemy) return;
    hit.collider = hitCollider.get();
    if (engine::Transform* target = hit.transform()) {
        // Only turns the bullet towards its target; the position is left alone.
        const glm::vec3 to = target->position();
        if (glm::distance(to, transform().position()) > 1e-4f) transform().lookAt(to);
    }
}

void CallRequiredFire::onTriggerEnter(engine::Entity& other) {
    time().timeScale = 1.0f;
    // Other contacts end the slow motion but keep the bullet alive, so a later "Flesh" contact can
    // still apply the damage.
    if (!other.compareTag("Flesh")) return;
    log().info("Bullet Hit Enemy");
    isHitEnemy = true;
    hit.collider = hitCollider.get();
    // The head-shot argument is left at its default, so the marker is that of an ordinary hit.
    applySlowMotionDamage(hit, damageAmt, directionArg, camera, myTransform, FPSPlayerComponent);
    if (gp) gp->DisableSlowMotionBullet();
    engine().destroy(entity());
}

}  // namespace game
