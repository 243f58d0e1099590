#pragma once

#include "engine/core/Component.h"

namespace kit {
class AI;
class CharacterDamage;
}  // namespace kit

namespace game {

namespace art {
class SoldierPose;
}

// Puts a soldier's drawn figure in the pose that matches what his brain does:
// standing guard, walking his round or hunting, aiming when he attacks. The
// figure rides on the body that falls when he dies, so it falls with him.
class SoldierFigure : public engine::Component {
  public:
    kit::AI* brain = nullptr;
    kit::CharacterDamage* damage = nullptr;
    art::SoldierPose* pose = nullptr;

    void update() override;
};

// Dresses a soldier of the kit in the game's figure: `look` names the figure's
// clothes ("enemy", "officer"), `gun` the rifle in his hands. The kit's plain
// boxes stay as the hit zones but are no longer drawn.
void dressSoldier(engine::Entity& root, kit::AI& brain, kit::CharacterDamage& damage,
                  const char* look, const char* gun);

}  // namespace game
