#include "game/touch/MissionLookPad.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MissionLookPad::onCreated() {
    onMessage("OnTouchBegan", [this] { follow(); });
    onMessage("OnTouchEndedAnywhere", [this] {
        if (touch2Watch == currTouch || input().touchCount() == 0) touch2Watch = kNoTouch;
    });
}

void MissionLookPad::follow() {
    const engine::Touch* t = input().touch(currTouch);
    if (!t) return;
    for (const engine::Entity* b : buttons)
        if (auto* rect = b ? b->getComponent<engine::RectTransform>() : nullptr)
            if (rect->screenRect().contains(t->position)) return;
    touch2Watch = currTouch;
}

glm::vec2 MissionLookPad::frameTurn() const {
    const engine::Touch* t = input().touch(touch2Watch);
    if (!t || t->phase != engine::TouchPhase::Moved) return glm::vec2(0.0f);
    return t->deltaPosition * degreesPerPixel;
}

}  // namespace game
