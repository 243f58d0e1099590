#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "game/touch/FollowedFinger.h"
#include "game/touch/TouchLogic.h"

namespace game {

// The look pad of the missions' touch controls: a finger that starts on the pad turns the view
// by how far it slides, `degreesPerPixel` a pixel, until that finger lifts. The movement is read
// every frame (not in the physics steps), so none is lost between steps and none is applied
// twice.
class MissionLookPad : public TouchLogic {
  public:
    float degreesPerPixel = 0.25f;
    // Buttons lying on the pad: a finger that starts on one of them presses it and does not look.
    std::vector<engine::Entity*> buttons;

    // Degrees to turn (right, up) this frame.
    glm::vec2 frameTurn() const;
    // The finger that turns the view, FollowedFinger::kNone when none does.
    int finger() const { return finger_.finger(); }

    void update() override;

  private:
    bool startsALook(const engine::Touch& t) const;

    FollowedFinger finger_;
};

}  // namespace game
