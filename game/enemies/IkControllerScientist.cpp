#include "game/enemies/IkControllerScientist.h"

#include "engine/core/Entity.h"
#include "game/enemies/ClipAnimation.h"

namespace game {

void IkControllerScientist::onSceneStarted() {
    AnimatorComponent = entity().getComponent<ClipAnimation>();
    if (!leftHand)
        if (engine::Transform* t = transform().find("Body/Hips/Torso/ArmL")) leftHand = t;
    if (!rightHand)
        if (engine::Transform* t = transform().find("Body/Hips/Torso/ArmR/Hand")) rightHand = t;
}

void IkControllerScientist::lateUpdate() {
    if (!AnimatorComponent) return;
    auto grip = [](engine::Transform* hand, engine::Transform* setting, float& positionWeight,
                   float& rotationWeight) {
        if (!setting) return;
        positionWeight = 1.0f;
        rotationWeight = 1.0f;
        if (!hand) return;
        hand->setPosition(setting->position());
        hand->setRotation(setting->rotation());
    };
    grip(leftHand, leftHandSetting, leftPositionWeight, leftRotationWeight);
    grip(rightHand, RightHandSetting, rightPositionWeight, rightRotationWeight);
}

}  // namespace game
