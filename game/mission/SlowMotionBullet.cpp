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

void applySlowMotionDamage(const engine::RaycastHit& hit, float amount, glm::vec3 direction,
                           engine::Transform* camera, engine::Transform* attacker,
                           kit::FPSPlayer* player) {
    engine::Entity* zoneEntity = hit.entity();
    if (auto* zone = zoneEntity ? zoneEntity->getComponent<kit::HitZone>() : nullptr)
        zone->ApplyDamage(amount, direction, camera ? camera->position() : glm::vec3(0.0f),
                          attacker, true, false);
    if (player) player->UpdateHitTime();
}

// ---- SlowMotionBullet --------------------------------------------------------------------

void SlowMotionBullet::setDamageValues(kit::FPSPlayer* p, const engine::RaycastHit& h, float d,
                                       glm::vec3 dir, engine::Transform* cam,
                                       engine::Transform* mine, bool head) {
    FPSPlayerComponent = p;
    hit = h;
    hitCollider = h.collider;
    damageAmt = d;
    directionArg = dir;
    camera = cam;
    myTransform = mine;
    isHeadshot = head;
}

void SlowMotionBullet::onEnabled() {
    rigidBody = entity().getComponent<engine::RigidBody>();
    transform().setParent(nullptr);
    gp = GamePlay::find(engine());
    if (gp) gp->EnableSlowMotionBullet();
}

void SlowMotionBullet::fixedUpdate() {
    if (isHitEnemy) return;
    const float dt = time().fixedDeltaTime;
    hit.collider = hitCollider.get();
    if (engine::Transform* target = hit.transform()) {
        const glm::vec3 to = target->position();
        if (glm::distance(to, transform().position()) > 1e-4f) transform().lookAt(to);
    }
    speed = std::min(speed + dt * accel, maxSpeed);
    const glm::vec3 next = transform().position() + transform().forward() * speed * dt;
    if (rigidBody)
        rigidBody->movePosition(next);
    else
        transform().setPosition(next);
    lifetime += dt;
    if (lifetime > maxLifetime) {
        isHitEnemy = true;  // stops the flight: the sequence is over
        endSlowMotion();
        engine().destroy(entity());
    }
}

void SlowMotionBullet::endSlowMotion() {
    time().timeScale = 1.0f;
    if (gp) gp->DisableSlowMotionBullet();
}

void SlowMotionBullet::onTriggerEnter(engine::Entity& other) {
    if (!other.compareTag("Flesh") || hitOnce) return;
    isHitEnemy = true;
    hitOnce = true;
    if (isHeadshot && onceHeadshotCheck) {
        onceHeadshotCheck = false;
        if (gp) gp->HeadshotAnim();
    }
    hit.collider = hitCollider.get();
    applySlowMotionDamage(hit, damageAmt, directionArg, camera, myTransform, FPSPlayerComponent);
    if (entity().childCount() > 0) entity().child(0)->setActive(false);
    if (auto* sound = entity().getComponent<engine::AudioSource>()) sound->play();
    if (bulletHitParticle) {
        hitparticle = &scene().spawn("hitparticle", bulletHitParticle);
        hitparticle->transform().setPosition(hit.point);
        hitparticle->transform().setRotation(transform().rotation());
    }
    startRoutine(Closing());
}

engine::Routine SlowMotionBullet::Closing() {
    log().info("Bullet Hit Enemy");
    co_await engine::wait(bulletDisableTime - 1.0f);
    if (hitparticle) engine().destroy(*hitparticle);
    if (decay) engine().destroy(*decay);
    time().timeScale = 1.0f;
    co_await engine::wait(1.0);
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
        const glm::vec3 to = target->position();
        if (glm::distance(to, transform().position()) > 1e-4f) transform().lookAt(to);
    }
}

void CallRequiredFire::onTriggerEnter(engine::Entity& other) {
    time().timeScale = 1.0f;
    if (!other.compareTag("Flesh")) return;
    log().info("Bullet Hit Enemy");
    isHitEnemy = true;
    hit.collider = hitCollider.get();
    applySlowMotionDamage(hit, damageAmt, directionArg, camera, myTransform, FPSPlayerComponent);
    if (gp) gp->DisableSlowMotionBullet();
    engine().destroy(entity());
}

}  // namespace game
