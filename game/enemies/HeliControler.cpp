/*
 * Flies a gunship around a ring of waypoints centred on the player and decides when its gun may
 * fire. The fixed step bends the headings towards the current waypoint, recentres the ring and
 * tests the firing conditions; the frame update moves and turns the body by those headings and
 * picks the next waypoint. A missing target, notMoving or isDestroyed halts both. An explosion
 * sets isDestroyed and starts the routine that swaps the body for its wreck and finally removes
 * it.
 */
#include "game/enemies/HeliControler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/NPCAttackHeli.h"
#include "game/mission/KillReports.h"
#include "kit/CameraControl.h"
#include "kit/ExplosiveObject.h"
#include "kit/FPSWalker.h"

namespace game {

namespace {
// How long after the blast the body gives way to the wreck.
constexpr double kWreckDelay = 0.15;
constexpr double kSoundPoll = 0.2;
}  // namespace

// Reaches the player through the main camera's control component. Either may be missing, which
// leaves target null; update then tries again each frame.
void HeliControler::findPlayer() {
    engine::Camera* cam = engine::Camera::main(engine());
    auto* cc = cam ? cam->entity().getComponent<kit::CameraControl>() : nullptr;
    playerObj = cc ? cc->playerObj : nullptr;
    if (!playerObj) return;
    playerTransform = target = &playerObj->transform();
    FPSWalker = playerObj->getComponent<kit::FPSWalker>();
    if (FPSWalker) targetEyeHeight = FPSWalker->capsuleHeight() * 0.25f;
    lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
}

void HeliControler::onCreated() {
    // Detached so the ring does not move with the gunship; from then on fixedUpdate places it.
    if (waypointsHoder) waypointsHoder->setParent(nullptr);
    attackHeli = entity().getComponent<NPCAttackHeli>();
    findPlayer();
    searchMask = kSearchMask;
    xform = &transform();
    // Gives a first course straight along the nose, until fixedUpdate pulls the heading towards a
    // waypoint.
    currentHeading = xform->forward();
    if (waypoints.empty()) {
        log().info("No waypoints on " + entity().name());
        setEnabled(false);
        return;
    }
    targetwaypoint = 0;
    rigidmember = entity().getComponent<engine::RigidBody>();
    useRigidbody = rigidmember != nullptr;
    if (notMoving && backRotor)
        if (auto* s = backRotor->entity().getComponent<engine::AudioSource>()) s->pause();
}

void HeliControler::update() {
    if (!target) findPlayer();  // a copy made before the player woke up
    if (idle()) return;
    if (topRotor) topRotor->rotate({0.0f, rotationSpeed, 0.0f});
    if (backRotor) backRotor->rotate({rotationSpeed, 0.0f, 0.0f});
    if (useRigidbody && rigidmember)
        rigidmember->setVelocity(currentHeading * speed);
    else
        xform->setPosition(xform->position() + currentHeading * time().deltaTime * speed);
    // The rotation heading starts at zero and has no direction until a fixed step has added to it.
    if (faceHeading && glm::length(currentHeadingRotation) > 1e-5f)
        xform->lookAt(xform->position() + currentHeadingRotation);
    if (waypoints.empty()) return;
    engine::Transform* wp = waypoints[static_cast<size_t>(targetwaypoint)];
    if (wp && glm::distance(xform->position(), wp->position()) <= waypointRadius) {
        ++targetwaypoint;
        if (targetwaypoint >= static_cast<int>(waypoints.size())) {
            // The index is reset even without loop, so it stays valid and a gunship enabled again
            // starts from the first waypoint.
            targetwaypoint = 0;
            if (!loop) setEnabled(false);
        }
    }
}

void HeliControler::fixedUpdate() {
    if (idle() || waypoints.empty()) return;
    const float dt = time().fixedDeltaTime;
    engine::Transform* wp = waypoints[static_cast<size_t>(targetwaypoint)];
    if (wp) {
        targetHeading = wp->position() - xform->position();
        // The heading is not normalised, so a distant waypoint also means faster flight. With
        // damping 0.1 and a 0.02 s step it closes 0.002 of the gap per step, and the rotation
        // heading 0.004, so the nose turns in ahead of the flight path.
        currentHeading += (targetHeading - currentHeading) * (damping * dt);
        targetHeadingRotation = targetHeading;
        currentHeadingRotation +=
            (targetHeadingRotation - currentHeadingRotation) * (damping * dt * 2.0f);
    }
    if (waypointsHoder && waypointsHoder->position() != target->position())
        waypointsHoder->setPosition(target->position());

    const glm::vec3 toTarget = target->position() - xform->position();
    const float len = glm::length(toTarget);
    // A dot product of 0.5 means the player is within 60 degrees of the nose.
    dirTowardsTarget = len > 1e-5f && glm::dot(toTarget / len, xform->forward()) >= 0.5f;
    const glm::vec3 ringCentre = waypointsHoder ? waypointsHoder->position() : target->position();
    const float d = glm::distance(xform->position(), ringCentre);
    // Both limits are exclusive, so leaving them at their default of 0 means the gun is not fired.
    if (startFireRadiousMin < d && d < startFireRadiousMax) {
        startFire = dirTowardsTarget;
        if (startFire) {
            lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
            if (attackHeli) attackHeli->Fire();
        }
    } else {
        startFire = false;
    }
}

void HeliControler::onDestroyed() {
    // The ring is no longer a child, so it has to be destroyed explicitly.
    if (waypointsHoder && !waypointsHoder->entity().isDestroyPending())
        engine().destroy(waypointsHoder->entity());
}

void HeliControler::onExplosion(kit::ExplosiveObject& body) {
    if (isDestroyed) return;
    // Set before the callback and the routine, so a second explosion returns early and onShotDown
    // already sees the gunship as destroyed.
    isDestroyed = true;
    if (auto* engineSound = entity().getComponent<engine::AudioSource>())
        engineSound->setEnabled(false);
    if (onShotDown) onShotDown(*this);
    startRoutine(wreckSequence(&body));
}

engine::Routine HeliControler::wreckSequence(kit::ExplosiveObject* body) {
    co_await engine::wait(kWreckDelay);
    engine::Entity& bodyEntity = body->entity();
    if (heliParticals) heliParticals->setActive(true);
    if (auto* mesh = bodyEntity.getComponent<engine::MeshRenderer>()) mesh->visible = false;
    // Hides only the first two children, sparing the fire and the wreck if they are among them.
    // The wreck is detached after this loop, so the indices hold while it runs.
    for (size_t i = 0; i < 2 && i < bodyEntity.childCount(); ++i) {
        engine::Entity* child = bodyEntity.child(i);
        if (child != heliParticals && child != destroyedHelicopter) child->setActive(false);
    }
    if (destroyedHelicopter) {
        destroyedHelicopter->setActive(true);
        // As a root of its own, the wreck is not taken along when the body's parent is destroyed
        // below.
        destroyedHelicopter->transform().setParent(nullptr);
    }
    const double soundLength = body->explosionSound ? body->explosionSound->length() : 0.0;
    // Rounds the wait up to whole polls: a 0.5 s sound takes three, or 0.6 s, and no sound means
    // no wait.
    for (double waited = 0.0; waited < soundLength; waited += kSoundPoll)
        co_await engine::wait(kSoundPoll);
    // This is the direct parent, which is destroyed together with the body; a body without one is
    // destroyed alone.
    engine::Entity* root = bodyEntity.parent();
    engine().destroy(root ? *root : bodyEntity);
}

}  // namespace game
