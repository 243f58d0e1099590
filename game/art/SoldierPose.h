#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game::art {

// Moves a figure made by spawnSoldier between its poses on game time, so a
// paused game freezes it mid-step. Joints are found by name under the entity.
class SoldierPose : public engine::Component {
  public:
    enum class Pose { Idle, Walk, Aim, Fire, Death, Captive };
    Pose pose = Pose::Idle;
    float walkCyclesPerSecond = 1.4f;

    void setPose(Pose p);
    // A shot's kick; also switches to the firing pose.
    void fire();
    // Seconds spent in the current pose.
    float poseTime() const { return poseTime_; }

    void onCreated() override;
    void update() override;

  private:
    void apply();
    engine::Transform* body_ = nullptr;
    engine::Transform* torso_ = nullptr;
    engine::Transform* head_ = nullptr;
    engine::Transform* armL_ = nullptr;
    engine::Transform* armR_ = nullptr;
    engine::Transform* legL_ = nullptr;
    engine::Transform* legR_ = nullptr;
    float poseTime_ = 0.0f;
    float kick_ = 0.0f;
    bool laidDown_ = false;  // fallen dead and posed so: nothing left to move
};

}  // namespace game::art
