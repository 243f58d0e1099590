#pragma once

#include "engine/core/Component.h"

namespace game {

class ClipAnimation;

// Puts a character's hands on authored grip points (a scientist holding a case, a guard on a
// mounted gun) after his animation has posed him, every frame.
class IkControllerScientist : public engine::Component {
  public:
    ClipAnimation* AnimatorComponent = nullptr;
    engine::Transform* leftHandSetting = nullptr;
    engine::Transform* RightHandSetting = nullptr;
    // The hands the grips move, found under the character ("ArmL", "ArmR/Hand").
    engine::Transform* leftHand = nullptr;
    engine::Transform* rightHand = nullptr;
    float leftPositionWeight = 0.0f, leftRotationWeight = 0.0f;
    float rightPositionWeight = 0.0f, rightRotationWeight = 0.0f;

    void onSceneStarted() override;
    // The animation has posed the figure in update; the grips win after it.
    void lateUpdate() override;
};

}  // namespace game
