#include "game/touch/TouchMovePad.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TouchMovePad::onCreated() {
    onMessage("OnTouchBegan", [this] { follow(); });
    onMessage("OnTouchMovedAnywhere", [this] { steer(); });
    onMessage("OnTouchStayedAnywhere", [this] { steer(); });
    onMessage("OnTouchEndedAnywhere", [this] { release(); });
}

void TouchMovePad::follow() {
    touch2Watch = currTouch;
    steer();
}

void TouchMovePad::steer() {
    if (touch2Watch != currTouch) return;
    const engine::Touch* t = input().touch(touch2Watch);
    auto* rect = entity().getComponent<engine::RectTransform>();
    if (!t || !rect) return;
    const engine::UiRect r = rect->screenRect();
    const float radius = std::max(1.0f, std::min(r.width, r.height) * 0.5f);
    glm::vec2 offset = (t->position - r.center()) / radius;
    if (glm::length(offset) > 1.0f) offset = glm::normalize(offset);
    move = offset;
}

void TouchMovePad::release() {
    if (touch2Watch == currTouch || input().touchCount() == 0) {
        touch2Watch = kNoTouch;
        move = glm::vec2(0.0f);
    }
}

}  // namespace game
