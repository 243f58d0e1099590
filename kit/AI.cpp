/*
 * Runs an NPC as a small state machine driven by update. At set intervals lookForPlayer refreshes
 * seesTarget_, which holds its value between looks; a sighting sets huntPlayer, and the two flags
 * with the distance choose between patrol, hunt and attack. All walking and standing goes through
 * moveTowards, which also applies gravity, so each branch must call it even when the character
 * stays in place.
 */
#include "kit/AI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "kit/FPSPlayer.h"
#include "kit/FPSWalker.h"
#include "kit/KitLayers.h"
#include "kit/NPCAttackInterface.h"

namespace kit {

namespace {
constexpr float kGravity = 18.0f;
constexpr float kWaypointReach = 0.8f;

// Ignores height, so a waypoint set above or below the character's origin can still be reached.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void AI::onSceneStarted() {
    controller_ = entity().getComponent<engine::CharacterController>();
    if (!attackComponent) attackComponent = entity().getComponent<NPCAttackInterface>();
    if (searchMask == 0) searchMask = layers::kSoldierSearchMask;
    if (!playerObj)
        if (FPSPlayer* p = FPSPlayer::find(engine())) playerObj = &p->entity();
    // Spread the brains' looks over the interval so their rays do not bunch in one frame.
    nextLook_ = time().time + random().range(0.0f, sightInterval);
    if (playerObj) {
        playerTransform = &playerObj->transform();
        walker_ = playerObj->getComponent<FPSWalker>();
        // A quarter of the height on top of lastVisibleTargetPosition, which lies at half, makes
        // three quarters, the height lookForPlayer aims at: for a capsule of 2.0, 0.5 above 1.0.
        if (walker_) targetEyeHeight = walker_->capsuleHeight() * 0.25f;
        if (!target) target = playerTransform;
    }
}

// Only a stopped character is reset. huntPlayer is kept, so one that was hunting takes up the
// chase again on its next update.
void AI::onEnabled() {
    if (state_ == State::Stopped) state_ = State::Patrol;
}

void AI::StopCharacter() {
    stopAllRoutines();
    state_ = State::Stopped;
    setEnabled(false);
    if (attackComponent) attackComponent->StopCharacter();
}

void AI::noticeAttack() {
    playerAttacked = true;
    huntPlayer = true;
}

void AI::hearShot(const glm::vec3& position) {
    if (glm::distance(position, transform().position()) <= listenRange) huntPlayer = true;
}

// The cheap tests for a dead player, range and view cone come first, so that rays are cast only
// when sight is possible.
bool AI::lookForPlayer() {
    if (!target) return false;
    if (FPSPlayer* p = playerObj ? playerObj->getComponent<FPSPlayer>() : nullptr; p && p->dead())
        return false;
    const glm::vec3 eye = transform().position() + glm::vec3(0.0f, eyeHeight, 0.0f);
    const float height = walker_ ? walker_->capsuleHeight() : 1.8f;
    const glm::vec3 aim = target->position() + glm::vec3(0.0f, height * 0.75f, 0.0f);
    const glm::vec3 toTarget = aim - eye;
    const float distance = glm::length(toTarget);
    if (distance > attackRange || distance < 1e-4f) return false;
    const glm::vec3 dir = toTarget / distance;
    if (!playerAttacked && !huntPlayer) {
        // A field of 120 degrees has a half angle of 60 and a cosine of 0.5, so a target with a
        // dot product of 0.4 is outside it.
        const float cosHalf = std::cos(glm::radians(fieldOfView * 0.5f));
        if (glm::dot(dir, transform().forward()) < cosHalf) return false;
    }
    // The nearest surface along the line of sight must be the target's.
    auto& world = engine::Physics::of(engine());
    // The extra half unit carries the ray past the aim point. Hits on the character's own
    // colliders are skipped below, or they could block his view.
    world.raycastAll({eye, dir}, distance + 0.5f, sightHits_, searchMask);
    const engine::RaycastHit* nearest = nullptr;
    for (const auto& h : sightHits_) {
        const engine::Transform* t = h.transform();
        if (t == &transform() || t->isChildOf(transform())) continue;
        if (!nearest || h.distance < nearest->distance) nearest = &h;
    }
    if (!nearest) return false;
    const engine::Transform* t = nearest->transform();
    const engine::Transform& root = target->root();
    return t == &root || t->isChildOf(root);
}

void AI::faceTowards(const glm::vec3& point, float dt) {
    glm::vec3 d = point - transform().position();
    d.y = 0.0f;
    if (glm::length(d) < 1e-4f) return;
    // Yaw 0 faces -Z, hence the minus signs: a point towards -X gives atan2(1, 0), which is 90
    // degrees.
    const float want = glm::degrees(std::atan2(-d.x, -d.z));
    const float have = transform().eulerAngles().y;
    // Wraps the difference so that he turns the short way: from 350 to 10 it is fmod(200, 360) -
    // 180 = 20, not -340.
    float diff = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
    const float step = turnSpeed * dt;
    diff = std::clamp(diff, -step, step);
    transform().setRotation(engine::Transform::fromEuler({0.0f, have + diff, 0.0f}));
}

void AI::moveTowards(const glm::vec3& point, float speed, float dt) {
    faceTowards(point, dt);
    glm::vec3 d = point - transform().position();
    d.y = 0.0f;
    const float len = glm::length(d);
    // Capping the step at the distance left keeps him from overshooting the point and swinging
    // back.
    const glm::vec3 step = len > 1e-4f ? d / len * std::min(speed * dt, len) : glm::vec3(0.0f);
    if (controller_ && controller_->isActiveAndEnabled()) {
        // On the ground a steady -1 presses him down so that contact is kept. In the air the speed
        // builds up: at dt 0.02 it goes from -1 to -1.36.
        verticalSpeed_ = controller_->isGrounded() ? -1.0f : verticalSpeed_ - kGravity * dt;
        controller_->move(step + glm::vec3(0.0f, verticalSpeed_ * dt, 0.0f));
        // Held fast on a steep face or a ledge's edge, he is not falling: speed gathered while
        // nothing gave way would hurl him down once it did, and lengthen every sweep meanwhile.
        if (!controller_->isGrounded() && controller_->velocity() == glm::vec3(0.0f))
            verticalSpeed_ = 0.0f;
    } else {
        transform().translate(step, engine::Space::World);
    }
}

void AI::patrol(float dt) {
    if (patrolPoints.empty()) {
        moveTowards(transform().position(), 0.0f, dt);  // stand, but keep to the ground
        return;
    }
    // The list is public and may have shrunk, so the index is wrapped before use.
    patrolIndex_ %= patrolPoints.size();
    const glm::vec3 goal = patrolPoints[patrolIndex_]->position();
    if (horizontalDistance(goal, transform().position()) < kWaypointReach)
        patrolIndex_ = (patrolIndex_ + 1) % patrolPoints.size();
    moveTowards(goal, walkSpeed, dt);
}

void AI::update() {
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    if (time().time >= nextLook_) {
        seesTarget_ = lookForPlayer();
        nextLook_ = time().time + sightInterval;
    }
    if (seesTarget_ && target) {
        const float height = walker_ ? walker_->capsuleHeight() : 1.8f;
        lastVisibleTargetPosition = target->position() + glm::vec3(0.0f, height * 0.5f, 0.0f);
        huntPlayer = true;
    }
    // Nothing in update clears huntPlayer, so losing sight leads to hunting, not back to patrol.
    if (!huntPlayer || !target) {
        state_ = State::Patrol;
        patrol(dt);
        return;
    }
    const float distance = glm::distance(target->position(), transform().position());
    // With the default ranges, a player seen at 20 units is fired on while the character walks
    // closer, down to 6; one seen at 30 is run after.
    if (seesTarget_ && distance <= shootRange) {
        state_ = State::Attack;
        if (distance > keepDistance)
            moveTowards(target->position(), walkSpeed, dt);
        else
            moveTowards(transform().position(), 0.0f, dt);
        faceTowards(target->position(), dt);
        if (attackComponent && time().time >= nextAttack_) {
            attackComponent->Fire();
            nextAttack_ = time().time + attackInterval;
        }
        return;
    }
    // Hunting: head for the player (an alerted soldier knows where the shots came from).
    state_ = State::Hunt;
    moveTowards(target->position(), runSpeed, dt);
}

}  // namespace kit
