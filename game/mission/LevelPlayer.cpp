/*
 * Turns keys, the touch stick and button calls into shots, zoom, gun changes and movement. The
 * four actions can be called from outside as well as from `update`, so each checks canAct itself.
 * A jump is only noted when asked for and is carried out by the next `update` that moves the
 * controller.
 */
#include "game/mission/LevelPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/touch/TouchMovePad.h"

namespace game {

namespace {
constexpr float kGravity = 9.81f;

// Opposite keys held together cancel out to 0.
float keyAxis(const engine::Input& in, const char* negative, const char* positive) {
    return (in.getKey(positive) ? 1.0f : 0.0f) - (in.getKey(negative) ? 1.0f : 0.0f);
}
}  // namespace

// A paused game or a finished level takes no orders.
bool LevelPlayer::canAct() const {
    return time().timeScale > 0.0f && gunView && !gunView->isDestroyPending();
}

void LevelPlayer::shoot() {
    if (!canAct() || guns.empty() || !muzzle || !bullet) return;
    // The wait runs on game time and is shared by all guns, so changing guns does not skip it.
    // lastShot_ starts far in the past to let the first shot through.
    if (time().time - lastShot_ < guns[current_].interval) return;
    lastShot_ = time().time;
    ++shots_;
    // The bullet leaves from the muzzle along the line of sight, so it goes where the view aims.
    const glm::vec3 aim = look ? look->forward() : transform().forward();
    // A copy, so the template keeps its own position and rotation.
    ObjectTemplate shot = bullet;
    shot.position = muzzle->position();
    shot.rotation = look ? look->rotation() : transform().rotation();
    if (engine::Entity* b = shot.spawn(scene())) {
        if (auto* body = b->getComponent<engine::RigidBody>())
            body->setVelocity(aim * kBulletSpeed);
        engine().destroy(*b, kBulletLife);
    }
    if (shotSound) shotSound->play();
}

void LevelPlayer::toggleZoom() {
    if (!canAct() || !camera || guns.empty()) return;
    zoomed_ = !zoomed_;
    camera->fieldOfView = zoomed_ ? guns[current_].zoomFieldOfView : fieldOfView;
}

void LevelPlayer::changeGun() {
    if (!canAct() || guns.size() < 2) return;
    current_ = (current_ + 1) % guns.size();
    // Leaves the zoom, as the camera still has the previous gun's field of view.
    if (zoomed_) toggleZoom();
}

void LevelPlayer::jump() {
    if (canAct()) jumpWanted_ = true;
}

glm::vec2 LevelPlayer::wantedMove() const {
    const engine::Input& in = input();
    glm::vec2 m{keyAxis(in, "a", "d"), keyAxis(in, "s", "w")};
    if (movePad) m += movePad->move;
    // Key and stick add up, so "d" plus 0.6 from the stick gives 1.6 and is cut to 1.
    return glm::clamp(m, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void LevelPlayer::update() {
    const engine::Input& in = input();
    if (in.getKey("f")) shoot();
    if (in.getKeyDown("e")) toggleZoom();
    if (in.getKeyDown("q")) changeGun();
    if (in.getKeyDown("space")) jump();
    if (!controller) return;
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;

    glm::vec3 forward = look ? look->forward() : transform().forward();
    forward.y = 0.0f;
    // Flattened and rescaled so that looking up or down does not slow the walk; looking straight
    // up or down leaves no direction, hence the fallback to -Z.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, -1);
    const glm::vec3 right{-forward.z, 0.0f, forward.x};
    const glm::vec2 m = canAct() ? wantedMove() : glm::vec2(0.0f);
    glm::vec3 motion = (forward * m.y + right * m.x) * walkSpeed * dt;

    if (controller->isGrounded()) {
        // fallSpeed_ counts downwards, so a jump starts it at -5 and gravity brings it back to 0
        // after about half a second.
        fallSpeed_ = jumpWanted_ ? -jumpSpeed : 0.5f;  // a little push keeps him on the ground
    } else {
        fallSpeed_ += kGravity * dt;
    }
    // Cleared in the air too, so a jump asked for in mid-air is dropped rather than saved for the
    // landing.
    jumpWanted_ = false;
    motion.y -= fallSpeed_ * dt;
    controller->move(motion);
}

}  // namespace game
