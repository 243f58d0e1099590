/*
 * Makes one controller move per frame, in a fixed order: stance, wished direction, vertical speed,
 * the move, then the results read back from it. Without a controller nothing happens; without
 * input the body still falls. The stance also sets eyeHeight, which the camera follows.
 */
#include "kit/FPSWalker.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/physics/CharacterController.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"

namespace kit {

float FPSWalker::capsuleHeight() const {
    // Prone wins if both flags are set from outside.
    return prone ? proneHeight : crouched ? crouchHeight : standingHeight;
}

bool FPSWalker::grounded() const {
    return controller_ && controller_->isGrounded();
}

void FPSWalker::onSceneStarted() {
    controller_ = entity().getComponent<engine::CharacterController>();
    input_ = entity().getComponent<InputControl>();
    player_ = entity().getComponent<FPSPlayer>();
    applyStance();
}

void FPSWalker::applyStance() {
    if (!controller_) return;
    const float h = capsuleHeight();
    if (controller_->height == h) return;
    controller_->height = h;
    controller_->radius = std::min(controller_->radius, h * 0.5f);
    // Half the height keeps the capsule's foot at the entity's origin in every stance, so a 2.0
    // capsule is centred at 1.0.
    controller_->center = {0.0f, h * 0.5f, 0.0f};
    controller_->refresh();
}

void FPSWalker::update() {
    if (!controller_ || (player_ && (player_->paused || player_->dead()))) return;
    const float dt = time().deltaTime;
    if (dt <= 0.0f) return;
    if (input_) {
        // Each press toggles its own stance and clears the other, so input cannot leave both on.
        if (input_->crouchPress) {
            crouched = !crouched;
            prone = false;
        }
        if (input_->pronePress) {
            prone = !prone;
            crouched = false;
        }
    }
    applyStance();
    const float speed = prone ? proneSpeed : crouched ? crouchSpeed : walkSpeed;
    glm::vec3 wish(0.0f);
    if (input_) {
        const engine::Transform& t = transform();
        glm::vec3 forward = t.forward(), right = t.right();
        // Flattened and normalized again, so a tilt of the body neither lifts the walk nor slows
        // it.
        forward.y = right.y = 0.0f;
        if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
        if (glm::length(right) > 1e-4f) right = glm::normalize(right);
        wish = forward * input_->moveY + right * input_->moveX;
        // Forward and sideways together have length 1.41 and are cut to 1, while a half-pushed
        // stick keeps its lower speed.
        if (glm::length(wish) > 1.0f) wish = glm::normalize(wish);
    }
    if (controller_->isGrounded()) {
        verticalSpeed_ = -1.0f;  // a light push keeps the feet on slopes
        if (input_ && input_->jumpPress && !prone && !crouched) verticalSpeed_ = jumpSpeed;
    } else {
        // At gravity 18 a frame of 0.02 s takes off 0.36, so a jump at 4.5 peaks after about 0.25
        // s.
        verticalSpeed_ -= gravity * dt;
    }
    const glm::vec3 motion = wish * speed * dt + glm::vec3(0.0f, verticalSpeed_ * dt, 0.0f);
    const unsigned flags = controller_->move(motion);
    // A bumped ceiling ends the rise at once; otherwise the body would hang there until gravity
    // used up the speed.
    if ((flags & engine::CharacterController::Above) && verticalSpeed_ > 0.0f)
        verticalSpeed_ = 0.0f;
    velocity_ = controller_->velocity();
    holdingBreath = transform().position().y + eyeHeight() < waterLevel;
}

}  // namespace kit
