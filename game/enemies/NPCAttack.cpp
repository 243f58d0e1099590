/*
 * Fires a soldier's weapon in bursts and deals out what each shot hits. Fire enforces the pause
 * between shots and calls FireOneShot, which takes a snapshot of the AI's target, picks an aim
 * point with some error, casts a ray and passes the first foreign hit to applyHit. Update keeps
 * calling Fire until the burst is used up or the target is lost, then sets doneShooting; a Fire
 * call from elsewhere begins the next burst. The shot's time also drives the muzzle flash in
 * lateUpdate.
 */
#include "game/enemies/NPCAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/FPSWalker.h"
#include "kit/HitZone.h"
#include "kit/KitLayers.h"
#include "kit/LeanColliderDamage.h"
#include "kit/ShotDamage.h"
#include "kit/ShotEffects.h"

namespace game {

namespace {
// Within this distance of the aim point a soldier does not miss.
constexpr float kPointBlank = 2.5f;

kit::CameraControl* mainCameraControl(engine::Engine& engine) {
    engine::Camera* cam = engine::Camera::main(engine);
    return cam ? cam->entity().getComponent<kit::CameraControl>() : nullptr;
}
}  // namespace

void NPCAttack::findReferences() {
    myTransform = &transform();
    if (muzzleFlash) muzzleFlashTransform = &muzzleFlash->transform();
    AIComponent = entity().getComponent<kit::AI>();
    // The AI's own player is preferred as the source of shot effects; the search through the
    // engine is the fallback.
    kit::FPSPlayer* brainsPlayer = AIComponent && AIComponent->playerObj
                                       ? AIComponent->playerObj->getComponent<kit::FPSPlayer>()
                                       : nullptr;
    if (!brainsPlayer) brainsPlayer = kit::FPSPlayer::find(engine());
    WeaponEffectsComponent = brainsPlayer ? brainsPlayer->shotEffects() : nullptr;
    if (kit::CameraControl* cc = mainCameraControl(engine())) {
        playerObj = cc->playerObj;
        FPSWalker = playerObj ? playerObj->getComponent<kit::FPSWalker>() : nullptr;
    }
    aSource = entity().getComponent<engine::AudioSource>();
}

void NPCAttack::onEnabled() {
    findReferences();
    // Places the last shot far enough back to be ready at once: with a fireRate of 0.2 it lies at
    // -0.4, so the pause is over even at time 0.
    shootStartTime = -2.0 * fireRate;
}

bool NPCAttack::sight(Sight& s) const {
    if (!AIComponent) return false;
    s.target = AIComponent->target;
    s.playerObj = AIComponent->playerObj;
    s.targetIsCharacter = AIComponent->TargetAIComponent != nullptr;
    s.lastVisibleTargetPosition = AIComponent->lastVisibleTargetPosition;
    s.targetEyeHeight = AIComponent->targetEyeHeight;
    s.eyeHeight = AIComponent->eyeHeight;
    s.searchMask = AIComponent->searchMask;
    return true;
}

bool NPCAttack::targetIsPlayerOrLean(const engine::Transform* target) const {
    if (!target) return false;
    if (playerObj && target == &playerObj->transform()) return true;
    // The AI may be targeting the player's lean object instead of his body, and both count as the
    // player.
    return FPSWalker && FPSWalker->leanObj && target == &FPSWalker->leanObj->transform();
}

bool NPCAttack::burstContinues() const {
    if (!AIComponent) return false;
    if (targetIsPlayerOrLean(AIComponent->target)) return true;
    const kit::AI* other = AIComponent->TargetAIComponent;
    // A burst at another character ends as soon as that character's AI is disabled.
    return other && other->enabled();
}

bool NPCAttack::playerBodyTakesDamage() const {
    return missionState(*this).ApplyDamage;
}

// Shots at a leaning player land whatever ApplyDamage says, but none once the mission has
// ended: a won mission must not be lost in its victory sequence.
bool NPCAttack::missionOver() const {
    const GamePlay* gp = GamePlay::find(engine());
    return gp && gp->isEnd;
}

void NPCAttack::update() {
    const double now = time().time;
    if (shootStartTime + fireRate < now) shooting = false;
    // With burstShots 3 and 2 extra shots the burst ends after the fifth.
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && burstContinues()) {
        Fire();
        // The extra shots are drawn once per burst; a new draw each frame would keep moving its
        // end.
        if (!randBurstState) {
            randShotsAmt = randomShots > 0 ? random().range(0, randomShots) : 0;
            randBurstState = true;
        }
    } else {
        // Repeated on each idle frame, so a Fire call from outside starts counting from zero.
        shotsFired = 0;
        doneShooting = true;
        randBurstState = false;
    }
}

void NPCAttack::Fire() {
    if (reloading) {
        shooting = false;
        return;
    }
    const double now = time().time;
    if (shooting) {
        // A call that finds the pause over just clears the flag and leaves the shot to the next
        // call. Update clears it beforehand, so its own calls lose no frame here.
        if (shootStartTime + fireRate < now) shooting = false;
        return;
    }
    FireOneShot();
    // Set after the shot, because FireOneShot may enable the component and onEnabled moves
    // shootStartTime into the past.
    shootStartTime = now;
    shooting = true;
    doneShooting = false;
}

// Each axis errs on its own, so the error fills a cube: an inaccuracy of 0.5 can put the aim up to
// 0.87 off at a corner.
glm::vec3 NPCAttack::jitter() {
    engine::Random& r = random();
    const float x = r.range(-inaccuracy, inaccuracy);
    const float y = r.range(-inaccuracy, inaccuracy);
    const float z = r.range(-inaccuracy, inaccuracy);
    return {x, y, z};
}

glm::vec3 NPCAttack::aimPoint(const Sight& s) {
    const glm::vec3 p = s.lastVisibleTargetPosition;
    if (glm::distance(transform().position(), p) <= kPointBlank) return p;
    if (s.targetIsCharacter) return p + jitter();
    // Eye height is added only for a player who is neither crouched nor prone; a lowered one would
    // be overshot.
    if (FPSWalker && (FPSWalker->crouched || FPSWalker->prone)) return p + jitter();
    const glm::vec3 up = s.playerObj ? s.playerObj->transform().up() : glm::vec3(0, 1, 0);
    return p + jitter() + up * s.targetEyeHeight;
}

void NPCAttack::FireOneShot() {
    Sight s;
    // Without an AI nothing is fired or counted, yet Fire still starts the pause.
    if (!sight(s)) return;
    targetPos = aimPoint(s);
    rayOrigin = transform().position() + glm::vec3(0.0f, s.eyeHeight, 0.0f);
    const glm::vec3 toTarget = targetPos - rayOrigin;
    const float length = glm::length(toTarget);
    // An aim point on the ray's origin has no direction, and dividing by its length would yield
    // NaN.
    targetDir = length > 1e-6f ? toTarget / length : transform().forward();
    if (muzzleFlashTransform && WeaponEffectsComponent)
        WeaponEffectsComponent->BulletTracers(targetDir, muzzleFlashTransform->position(), -3.0f,
                                              0.0f, false);

    hitObject = false;
    hits.clear();
    const engine::RaycastHit* first = nullptr;
    if (engine::Physics* world = engine::Physics::find(engine())) {
        // The ray ends at the aim point, so a point that the error puts in front of the target can
        // make the shot fall short.
        world->raycastAll(engine::Ray{rayOrigin, targetDir}, length, hits, s.searchMask);
        // Taken in the order the world reports them, not the nearest: that is the miss model.
        for (const engine::RaycastHit& h : hits) {
            const engine::Transform* t = h.transform();
            // The ray starts within the soldier's own space, so his own colliders and those of his
            // children must not stop it.
            if (!t || t == &transform() || t->isChildOf(transform())) continue;
            first = &h;
            break;
        }
    }
    if (first) {
        hitObject = true;
        applyHit(*first);
    }
    // Sound, flash and shot count follow for a miss as well, so a burst that hits nothing still
    // ends.
    playShotSound();
    mFlashState = true;
    shotsFired += 1;
    // A disabled component would neither finish the burst in update nor hide the flash in
    // lateUpdate.
    if (!enabled()) setEnabled(true);
}

void NPCAttack::applyHit(const engine::RaycastHit& hit) {
    // At a fixed step of 0.02 s the force is divided by 2; a shorter step gives a stronger push.
    if (engine::RigidBody* body = hit.rigidbody())
        body->addForceAtPosition(force * targetDir / (time().fixedDeltaTime * 100.0f), hit.point);
    engine::Entity* e = hit.entity();
    if (!e) return;
    const int layer = e->layer();
    // Hits on the player's own layers show no impact effect.
    if (hit.collider && layer != kit::layers::kLean && layer != kit::layers::kPlayer &&
        WeaponEffectsComponent)
        WeaponEffectsComponent->ImpactEffects(hit.collider, hit.point, true, isMeleeAttack,
                                              hit.normal);
    // Each hit draws between one and two times the base damage, so 10 gives 10 to 20.
    damageAmt = random().range(damage, 2.0f * damage);
    switch (layer) {
        case kit::layers::kWorld:
            kit::damageProp(*e, damageAmt);
            break;
        case kit::layers::kPlayer:
            // The damage indicator is raised only when the body really takes the damage.
            if (auto* p = e->getComponent<kit::FPSPlayer>(); p && playerBodyTakesDamage()) {
                p->ApplyDamage(damageAmt, myTransform, isMeleeAttack);
                if (GamePlay* gp = GamePlay::find(engine()))
                    gp->SetEnemyDisplayIndicator(&entity());
            }
            if (auto* lean = e->getComponent<kit::LeanColliderDamage>(); lean && !missionOver())
                lean->ApplyDamage(damageAmt);
            break;
        case kit::layers::kHitZone:
            if (auto* c = e->getComponent<kit::CharacterDamage>())
                c->ApplyDamage(damageAmt, glm::vec3(0.0f), transform().position(), myTransform,
                               false, false, nullptr, 0.0f);
            if (auto* z = e->getComponent<kit::HitZone>())
                z->ApplyDamage(damageAmt, glm::vec3(0.0f), transform().position(), myTransform,
                               false, false);
            break;
        case kit::layers::kLean:
            // Covers both components below; unlike the body on the player layer, neither depends
            // on the mission's ApplyDamage flag.
            if (missionOver()) break;
            if (auto* p = e->getComponent<kit::FPSPlayer>())
                p->ApplyDamage(damageAmt, myTransform, isMeleeAttack);
            if (auto* lean = e->getComponent<kit::LeanColliderDamage>())
                lean->ApplyDamage(damageAmt);
            break;
        default:
            break;
    }
}

void NPCAttack::playShotSound() {
    if (!aSource || !firesnd) return;
    aSource->clip = firesnd;
    aSource->pitch = random().range(fireFxRandPitch, 1.0f);
    // Dividing by the source's volume offsets it: at 0.5 the scale is 1.6, and their product stays
    // 0.8. A muted source is skipped, which also avoids dividing by zero.
    if (aSource->volume > 0.0f) aSource->playOneShot(firesnd, 0.8f / aSource->volume);
}

void NPCAttack::StopCharacter() {
    stopAllRoutines();
    // Ends the burst by stopping update, but a later Fire call that shoots enables the component
    // again.
    setEnabled(false);
}

void NPCAttack::lateUpdate() {
    if (!muzzleFlash) return;
    const double elapsed = time().time - shootStartTime;
    // The flash lasts for the first third of the pause, about 0.1 s at a fireRate of 0.3. Each
    // shot sets mFlashState once and showing the flash clears it, so the branch below can hide it
    // afterwards.
    if (0.33 * fireRate > elapsed) {
        if (mFlashState && !shooterDestroyed()) {
            muzzleFlash->visible = true;
            mFlashState = false;
        }
    } else if (!mFlashState || shooterDestroyed()) {
        muzzleFlash->visible = false;
    }
}

}  // namespace game
