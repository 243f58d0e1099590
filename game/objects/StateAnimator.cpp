#include "game/objects/StateAnimator.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace game {

namespace {
constexpr float kHopSeconds = 0.6f;
constexpr float kHopHeight = 0.35f;
}  // namespace

void StateAnimator::onCreated() {
    restY_ = transform().localPosition().y;
}

void StateAnimator::Play(const std::string& state) {
    // Replaying the state that is on keeps its motion going rather than freezing it on its
    // first frame (the prisoner replays his cheer every frame while the player is near).
    if (state != state_) elapsed_ = 0.0f;
    state_ = state;
    ++plays_;
}

void StateAnimator::update() {
    if (state_ != "CheerJump") return;
    elapsed_ += time().deltaTime;
    const float t = std::fmod(elapsed_, kHopSeconds) / kHopSeconds;
    glm::vec3 p = transform().localPosition();
    p.y = restY_ + kHopHeight * std::sin(t * 3.14159265f);
    transform().setLocalPosition(p);
}

}  // namespace game
