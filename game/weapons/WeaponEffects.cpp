/*
 * Answers hits, shots and explosions with particles, sound, marks and enemy alerts. ImpactEffects
 * chooses the effect object and clip, then sends each child's particle system through
 * EmitRotatedParticle, which obeys the rotateParticle flag set just before. Impacts and tracers
 * share one particle buffer: readParticles fills it, the caller changes velocities, and
 * setParticles writes it back, so its contents carry no meaning from one call to the next. A hit
 * not made by an NPC also passes through ActiveNearestEnemy, which widens nearby enemies' senses
 * at once and their shooting range after a delay.
 */
#include "game/weapons/WeaponEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/DecalFader.h"
#include "kit/FPSWalker.h"
#include "kit/KitLayers.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerWeapons.h"
#include "kit/PositionalSound.h"
#include "kit/WeaponBehavior.h"

namespace game {

namespace {

// Loud guns sit at these inventory entries; only their shots raise the alarm.
constexpr int kFirstLoudEntry = 7;
// Both ends count, so entries 7 to 12 are loud.
constexpr int kLastLoudEntry = 12;
constexpr float kAlertDistance = 20.0f;
constexpr float kAlertedRange = 1000.0f;
constexpr float kLongestShootingDelay = 1.2f;
// Lifts the mark off the surface along its normal, so that the two do not share a plane and
// flicker.
constexpr float kMarkLift = 0.025f;

// Halves round away from zero: a rate of 2.5 emits 3 particles, and 0.4 emits none.
int rounded(float rate) {
    return static_cast<int>(std::lround(rate));
}

// Gives the shortest turn between two directions as the quaternion (1 + dot, cross), normalised.
// At a right angle the dot is 0 and the cross has length 1, so both parts become 0.707, which is a
// 90 degree turn. Neither input may be zero, as it could not be normalised.
glm::quat turnFromTo(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = glm::normalize(from), b = glm::normalize(to);
    const float d = glm::dot(a, b);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    // For opposite directions both 1 + d and the cross product vanish, so an axis at right angles
    // to a is chosen for the half turn. The second cross product serves when a lies along x, where
    // the first one is zero.
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(a, glm::vec3(1, 0, 0));
        if (glm::length(axis) < 1e-4f) axis = glm::cross(a, glm::vec3(0, 0, 1));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::normalize(glm::quat(1.0f + d, glm::cross(a, b)));
}

bool isUnitScale(const glm::vec3& s) {
    return s == glm::vec3(1.0f);
}

}  // namespace

// Gathers the components that the effects read. The walker is reached through the main camera's
// control, so if that chain breaks the pointer keeps its earlier value; while it is null, tracers
// are not replaced by bubbles.
void WeaponEffects::onSceneStarted() {
    weaponObj = &entity();
    PlayerWeaponsComponent = entity().getComponentInChildren<kit::PlayerWeapons>();
    WeaponBehaviorComponent =
        PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent : nullptr;
    if (engine::Camera* cam = engine::Camera::main(engine()))
        if (auto* look = cam->entity().getComponent<kit::CameraControl>(); look && look->playerObj)
            FPSWalkerComponent = look->playerObj->getComponent<kit::FPSWalker>();
    activeParticles.assign(kParticleBufferSize, engine::Particle{});
    enemies_.reserve(64);
}

// Reads the gun in hand afresh, since it may have changed after the last hit. A null collider
// counts as untagged and takes the last branch. The chosen object, clip and volume stay in members
// after the call.
bool WeaponEffects::ImpactEffects(engine::Collider* hitcol, glm::vec3 hitPoint, bool NpcAttack,
                                  bool meleeAttack, glm::vec3 rayNormal) {
    if (PlayerWeaponsComponent)
        WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    static const std::string untagged;
    const std::string& tag = hitcol ? hitcol->entity().tag() : untagged;
    const Clips* sounds = nullptr;
    if (tag == "Wood") {
        impactObj = woodImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &woodImpactSoundsMelee : &woodImpactSounds;
    } else if (tag == "Stone") {
        impactObj = stoneImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &stoneImpactSoundsMelee : &stoneImpactSounds;
    } else if (tag == "Metal") {
        impactObj = metalImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &metalImpactSoundsMelee : &metalImpactSounds;
    } else if (tag == "Dirt") {
        impactObj = dirtImpact;
        rotateParticle = true;
        sounds = meleeAttack ? &defaultImpactSoundsMelee : &defaultImpactSounds;
    } else if (tag == "Flesh") {
        impactObj = fleshImpact;
        rotateParticle = false;
        sounds = meleeAttack ? &fleshImpactSoundsMelee : &fleshImpactSounds;
    } else if (tag == "Glass") {
        impactObj = glassImpact;
        rotateParticle = false;
        // Glass, like water, has one sound list for bullets and melee alike.
        sounds = &glassImpactSounds;
    } else if (tag == "Water") {
        impactObj = waterImpact;
        rotateParticle = false;
        sounds = &waterImpactSounds;
    } else {
        // Other tags borrow the metal particles, unturned, but play the default sounds.
        impactObj = metalImpact;
        rotateParticle = false;
        sounds = meleeAttack ? &defaultImpactSoundsMelee : &defaultImpactSounds;
    }
    // An empty list counts as one whose first clip is missing: the last sound stays.
    if (!sounds->empty() && sounds->front())
        hitSound =
            (*sounds)[static_cast<size_t>(random().range(0, static_cast<int>(sounds->size())))];

    // NPC attacks skip the alarm. The player's melee hits do not: they are judged by the weapon
    // entry in hand, just as bullets are.
    if (!NpcAttack) ActiveNearestEnemy(hitPoint, false);

    if (impactObj) {
        impactObj->setActive(true);
        impactObj->transform().setPosition(hitPoint);
        // The particle systems sit on the children, so moving the parent places them all; a child
        // without one is passed over.
        for (size_t i = 0; i < impactObj->childCount(); ++i) {
            partSys = impactObj->child(i)->getComponent<engine::ParticleSystem>();
            if (partSys) EmitRotatedParticle(partSys, rayNormal);
        }
    }

    const kit::WeaponBehavior* w = WeaponBehaviorComponent;
    float volume = 1.0f;
    // NPC attacks and melee keep full volume. A gun with several projectiles drops to 0.2, as one
    // shot can bring many impacts whose sounds add up; other guns play at 1.0 when semi-automatic
    // and 0.8 otherwise, which is also the volume when no gun is known.
    if (!NpcAttack && !(w && w->meleeActive)) {
        if (w && w->projectileCount > 1)
            volume = 0.2f;
        else if (w && w->semiAuto)
            volume = 1.0f;
        else
            volume = 0.8f;
    }
    hitVolumeAmt = volume;
    kit::playClipAtPoint(audio(), hitSound, hitPoint, volume, 1.0f, 1.0f, 3.0f, 500.0f);
    return true;
}

// Copies the living particles into the shared buffer and returns how many were copied. The
// buffer's size is the limit: of 300 alive, the first 256 are copied and 256 is returned.
int WeaponEffects::readParticles(engine::ParticleSystem& system) {
    if (activeParticles.size() < kParticleBufferSize)
        activeParticles.resize(kParticleBufferSize);  // only if the scene never started
    const auto& alive = system.particles();
    const size_t n = std::min(alive.size(), activeParticles.size());
    std::copy_n(alive.begin(), n, activeParticles.begin());
    return static_cast<int>(n);
}

void WeaponEffects::EmitRotatedParticle(engine::ParticleSystem* partSysToRotate,
                                        glm::vec3 direction) {
    if (!partSysToRotate) return;
    const float rate = partSysToRotate->emissionRate;
    partSysToRotate->emit(rounded(rate));
    if (!rotateParticle) return;
    numParticlesAlive = readParticles(*partSysToRotate);
    const float startSpeed = partSysToRotate->startSpeed;
    // Walks back from the end of the list, where the particles just emitted are taken to be. With
    // 40 alive and a rate of 10, i runs from 39 down to 30, which is ten particles; older ones
    // keep their velocity.
    for (int i = numParticlesAlive - 1;
         i >= 0 && static_cast<float>(i) > numParticlesAlive - 1 - rate; --i) {
        // About half the particles are slowed to between 0.1 and 1 times the start speed, and the
        // rest are raised to between 1.25 and 1.75 times. A start speed of 4 therefore gives 0.4
        // to 4, or 5 to 7.
        float s = startSpeed;
        if (random().value() > 0.5f)
            s = s * std::clamp(random().value(), 0.1f, 1.0f);
        else
            s = s + startSpeed * std::clamp(random().value(), 0.25f, 0.75f);
        randvel = s;
        activeParticles[static_cast<size_t>(i)].velocity = direction * s;
    }
    // The loop changed only copies; the new velocities reach the system here.
    partSysToRotate->setParticles(activeParticles, static_cast<size_t>(numParticlesAlive));
}

// Stone has no melee list of its own, so a melee hit on it leaves a dirt mark, as does a tag not
// named here.
const std::vector<int>& WeaponEffects::markList(const std::string& tag, bool melee) const {
    if (melee) {
        if (tag == "Metal") return metalMarksMeleeID;
        if (tag == "Wood") return woodMarksMeleeID;
        if (tag == "Glass") return glassMarksID;
        return dirtMarksMeleeID;
    }
    if (tag == "Metal") return metalMarksID;
    if (tag == "Wood") return woodMarksID;
    if (tag == "Glass") return glassMarksID;
    if (tag == "Stone") return stoneMarksID;
    return dirtMarksID;
}

// Takes a mark from the pool and ties it to the surface through P, a helper transform that cancels
// the surface's scale, with M beneath it. markObjID is set before the surface is tested, so it can
// change even when no mark is placed.
void WeaponEffects::BulletMarks(const engine::RaycastHit& hit, bool meleeAttack) {
    static const std::string untagged;
    const std::string& tag = hit.collider ? hit.collider->entity().tag() : untagged;
    const std::vector<int>& marks = markList(tag, meleeAttack);
    if (marks.empty()) return;
    markObjID = marks[static_cast<size_t>(random().range(0, static_cast<int>(marks.size())))];

    if (!hit.collider) return;
    engine::Entity& node = hit.collider->entity();
    if (node.layer() == kit::layers::kRagdoll || node.layer() == kit::layers::kHitZone) return;
    for (const char* bare : {"NoHitMark", "PickUp", "Flesh", "Usable", "Water"})
        if (tag == bare) return;

    kit::ObjectPool* pool = kit::ObjectPool::find(engine());
    engine::Entity* mark =
        pool ? pool->spawn(markObjID, hit.point + hit.normal * kMarkLift, glm::quat(1, 0, 0, 0))
             : nullptr;
    // A pooled mark must have a child whose fader knows both transforms; the steps below use them
    // without further tests.
    if (!mark || mark->childCount() == 0) return;
    engine::Entity& child = *mark->child(0);
    auto* fader = child.getComponent<kit::DecalFader>();
    if (!fader || !fader->parentObjTransform || !fader->myTransform) return;
    engine::Transform& P = *fader->parentObjTransform;
    engine::Transform& M = *fader->myTransform;
    fader->InitializeDecal();

    // M is detached first, so that moving and scaling P cannot drag it along. Its scale is saved
    // in S and put back after it is attached again, since changing parents may alter the local
    // scale.
    M.setParent(nullptr);
    child.transform().setRotation(turnFromTo(glm::vec3(0, 1, 0), hit.normal));
    const glm::vec3 S = M.localScale();

    engine::Transform& hitNode = node.transform();
    P.setParent(&hitNode);
    P.setLocalScale(glm::vec3(1.0f));
    P.setRotation(hitNode.rotation());

    // Undo the surface's scale so that the mark keeps its own size.
    glm::vec3 C(1.0f);
    // A surface scaled (2, 1, 4) gives C = (0.5, 1, 0.25), which multiplies back to 1 on each
    // axis. Only one level is undone: the object's own scale, or its parent's when its own is 1.
    if (!isUnitScale(hitNode.localScale()) || !hitNode.parent())
        C = 1.0f / hitNode.localScale();
    else if (!isUnitScale(hitNode.parent()->localScale()))
        C = 1.0f / hitNode.parent()->localScale();
    P.setLocalScale(C);

    M.setParent(&P);
    M.setLocalScale(S);
    if (meleeAttack) {
        M.rotateAround(hit.point, hit.normal, static_cast<float>(random().range(-70, 70)));
    } else {
        const float r = random().range(-0.25f, 0.25f);
        // The same r goes to x and z while y is kept: with r = 0.2, a scale of (1, 1, 1) becomes
        // (1.2, 1, 1.2).
        M.setLocalScale(M.localScale() + glm::vec3(r, 0.0f, r));
        M.rotateAround(hit.point, hit.normal, static_cast<float>(random().range(-50, 50)));
    }
}

// The player's own tracer system is used only in first person; in third person his shots share the
// NPC one. While the walker holds his breath, bubbles replace the tracer, whoever fired.
void WeaponEffects::BulletTracers(glm::vec3 direction, glm::vec3 position, float tracerDist,
                                  float tracerDistSwim, bool isPlayer) {
    const kit::WeaponBehavior* w = PlayerWeaponsComponent
                                       ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent
                                       : WeaponBehaviorComponent;
    const bool thirdPerson =
        w && w->CameraControlComponent && w->CameraControlComponent->thirdPerson;
    tracerParticles = isPlayer && !thirdPerson ? playerTracerParticles : npcTracerParticles;

    if (FPSWalkerComponent && FPSWalkerComponent->holdingBreath) {
        if (!bubbleParticles) return;
        engine::Transform& t = bubbleParticles->transform();
        // Bubbles start behind the given position, against the shot's direction, whereas a tracer
        // starts ahead of it.
        t.setPosition(position - direction * tracerDistSwim);
        t.setRotation(turnFromTo(glm::vec3(0, 0, -1), direction));
        bubbleParticles->emit(rounded(bubbleParticles->emissionRate));
        return;
    }
    if (!tracerParticles) return;
    tracerParticles->transform().setPosition(position + direction * tracerDist);
    tracerParticles->emit(rounded(tracerParticles->emissionRate));
    numParticlesAlive = readParticles(*tracerParticles);
    // Aims only the last particle, taken to be the one just emitted, so that earlier tracers keep
    // their flight. With 5 alive that is index 4; with none, the test keeps the index from going
    // below zero.
    if (numParticlesAlive > 0)
        activeParticles[static_cast<size_t>(numParticlesAlive - 1)].velocity =
            direction * tracerParticles->startSpeed;
    tracerParticles->setParticles(activeParticles, static_cast<size_t>(numParticlesAlive));
}

void WeaponEffects::ExplosionEffect(glm::vec3 position) {
    explosionObj = explosion;
    if (!explosionObj) return;
    explosionObj->transform().setPosition(position);
    for (size_t i = 0; i < explosionObj->childCount(); ++i) {
        auto* ps = explosionObj->child(i)->getComponent<engine::ParticleSystem>();
        if (!ps) continue;
        partSys = ps;
        ps->emit(rounded(ps->emissionRate));
    }
}

// Lets the alarm through only for a loud gun without silent shots: entries 6 and 13 both stop
// here.
void WeaponEffects::ActiveNearestEnemy(glm::vec3 bulletHitPoint, bool bulletHitEnemy) {
    (void)bulletHitEnemy;  // the alarm depends only on where the bullet landed
    if (!PlayerWeaponsComponent) return;
    const int entry = PlayerWeaponsComponent->currentWeapon;
    const kit::WeaponBehavior* w = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    if (entry < kFirstLoudEntry || entry > kLastLoudEntry || !w || w->silentShots) return;
    CheckNearestEnemyAndActivate(bulletHitPoint);
}

// Hearing and noticing ranges jump to 1000 at once, and playerAttacked lifts the field-of-view
// test in AI::lookForPlayer. shootRange is left to the routine, so distant enemies do not all open
// fire in the same instant.
void WeaponEffects::CheckNearestEnemyAndActivate(glm::vec3 bulletHitPoint) {
    engine().findObjectsOfType(enemies_);
    for (kit::AI* enemy : enemies_) {
        if (glm::distance(enemy->transform().position(), bulletHitPoint) >= kAlertDistance)
            continue;
        enemy->listenRange = kAlertedRange;
        enemy->attackRange = kAlertedRange;
        enemy->playerAttacked = true;
        startRoutine(WaitForShooting(enemy));
    }
}

// Each enemy has its own routine, so these waits overlap instead of adding up: all are over in
// about 1.2 seconds.
engine::Routine WeaponEffects::WaitForShooting(kit::AI* enemy) {
    co_await engine::wait(random().range(0.0f, kLongestShootingDelay));
    // The enemy may have died or gone with its level while we waited.
    const auto alive = engine().findObjectsOfType<kit::AI>();
    if (std::find(alive.begin(), alive.end(), enemy) != alive.end())
        enemy->shootRange = kAlertedRange;
}

}  // namespace game
