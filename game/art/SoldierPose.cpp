#include "game/art/SoldierPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game::art {

namespace {
constexpr float kDeathSeconds = 0.7f;
constexpr float kKickDecay = 8.0f;  // per second

void pitch(engine::Transform* t, float degrees, float yaw = 0.0f, float roll = 0.0f) {
    if (!t) return;
    // Most bones of most poses stand straight: no angle to turn into a rotation.
    if (degrees == 0.0f && yaw == 0.0f && roll == 0.0f)
        t->setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    else
        t->setLocalEulerAngles({degrees, yaw, roll});
}
}  // namespace

void SoldierPose::onCreated() {
    const engine::Transform& root = transform();
    body_ = root.find("Body");
    torso_ = root.find("Body/Hips/Torso");
    head_ = root.find("Body/Hips/Torso/Head");
    armL_ = root.find("Body/Hips/Torso/ArmL");
    armR_ = root.find("Body/Hips/Torso/ArmR");
    legL_ = root.find("Body/Hips/LegL");
    legR_ = root.find("Body/Hips/LegR");
    apply();
}

void SoldierPose::setPose(Pose p) {
    if (p == pose) return;
    pose = p;
    poseTime_ = 0.0f;
}

void SoldierPose::fire() {
    if (pose == Pose::Death) return;
    setPose(Pose::Fire);
    kick_ = 1.0f;
}

void SoldierPose::update() {
    const float dt = time().deltaTime;
    poseTime_ += dt;
    kick_ = std::max(0.0f, kick_ - kKickDecay * dt);
    // The dead lie still once fallen: their bones hold the last pose set.
    const bool fallen = pose == Pose::Death && poseTime_ >= kDeathSeconds;
    if (fallen && laidDown_) return;
    apply();
    laidDown_ = fallen;
}

void SoldierPose::apply() {
    const float t = poseTime_;
    // The body, head and legs stand straight unless the pose bends them; each bone is set once
    // a frame, so a figure that holds its pose leaves its transforms as they are.
    float body = 0.0f, head = 0.0f, legL = 0.0f, legR = 0.0f;
    switch (pose) {
        case Pose::Idle: {
            const float breath = std::sin(t * 2.0f) * 1.5f;
            pitch(torso_, breath);
            pitch(armR_, 30.0f + breath, 0.0f, 8.0f);
            pitch(armL_, 45.0f + breath, -25.0f, -10.0f);
            break;
        }
        case Pose::Walk: {
            const float s = std::sin(t * walkCyclesPerSecond * 6.2831853f);
            pitch(torso_, 4.0f);
            legL = 28.0f * s;
            legR = -28.0f * s;
            pitch(armR_, 35.0f - 10.0f * s, 0.0f, 8.0f);
            pitch(armL_, 50.0f + 10.0f * s, -25.0f, -10.0f);
            break;
        }
        case Pose::Aim:
        case Pose::Fire: {
            const float k = pose == Pose::Fire ? kick_ : 0.0f;
            pitch(torso_, -3.0f * k);
            pitch(armR_, 88.0f + 8.0f * k, 0.0f, 6.0f);
            pitch(armL_, 85.0f + 8.0f * k, -30.0f, -6.0f);
            head = -4.0f;
            break;
        }
        case Pose::Death: {
            // Falls backwards about the feet and lies still.
            const float f = std::min(1.0f, t / kDeathSeconds);
            const float ease = f * f;
            body = 88.0f * ease;
            pitch(torso_, 0.0f);
            pitch(armR_, 150.0f * ease, 0.0f, 20.0f * ease);
            pitch(armL_, 140.0f * ease, 0.0f, -25.0f * ease);
            legL = -10.0f * ease;
            break;
        }
        case Pose::Captive: {
            // Kneeling with the hands tied behind the back.
            pitch(torso_, 8.0f + std::sin(t * 1.5f) * 2.0f);
            pitch(armR_, -25.0f, 0.0f, -12.0f);
            pitch(armL_, -25.0f, 0.0f, 12.0f);
            head = 15.0f;
            legL = 90.0f;
            legR = 90.0f;
            break;
        }
    }
    pitch(body_, body);
    pitch(head_, head);
    pitch(legL_, legL);
    pitch(legR_, legR);
}

}  // namespace game::art
