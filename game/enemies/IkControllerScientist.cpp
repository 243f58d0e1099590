#include "game/enemies/IkControllerScientist.h"

#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "game/enemies/ClipAnimation.h"

namespace game {

namespace {
// The figure's bones sit either right under the character or under its one figure child.
engine::Transform* findBone(const engine::Transform& character, std::string_view path) {
    if (engine::Transform* t = character.find(path)) return t;
    for (engine::Transform* c : character.children())
        if (engine::Transform* t = c->find(path)) return t;
    return nullptr;
}
}  // namespace

void IkControllerScientist::onSceneStarted() {
    // The animation may drive the whole character from its root, above the posed figure.
    AnimatorComponent = entity().getComponentInParent<ClipAnimation>();
    if (!leftHand) leftHand = findBone(transform(), "Body/Hips/Torso/ArmL");
    if (!rightHand) rightHand = findBone(transform(), "Body/Hips/Torso/ArmR/Hand");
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
