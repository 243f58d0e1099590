#include "game/touch/MissionLookPad.h"

#include "engine/input/Input.h"

namespace game {

void MissionLookPad::onCreated() {
    onMessage("OnTouchBegan", [this] { touch2Watch = currTouch; });
    onMessage("OnTouchEndedAnywhere", [this] {
        if (touch2Watch == currTouch || input().touchCount() == 0) touch2Watch = kNoTouch;
    });
}

glm::vec2 MissionLookPad::frameTurn() const {
    const engine::Touch* t = input().touch(touch2Watch);
    if (!t || t->phase != engine::TouchPhase::Moved) return glm::vec2(0.0f);
    return t->deltaPosition * degreesPerPixel;
}

}  // namespace game
