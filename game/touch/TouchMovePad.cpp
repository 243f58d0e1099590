/*
 * Each update turns the followed finger's offset from the pad's centre into a walking vector no
 * longer than 1.
 */
#include "game/touch/TouchMovePad.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TouchMovePad::update() {
    const auto* rect = entity().getComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::UiRect r = rect->screenRect();
    finger_.catchNew(input(), [&r](const engine::Touch& t) { return r.contains(t.position); });
    touch2Watch = finger_.listIndex(input(), kNoTouch);
    const engine::Touch* t = finger_.touch(input());
    if (!t) {
        move = glm::vec2(0.0f);
        return;
    }
    // A pad 200 by 120 gives 60, so a finger 30 right of centre yields 0.5; the floor of 1
    // prevents division by zero.
    const float radius = std::max(1.0f, std::min(r.width, r.height) * 0.5f);
    glm::vec2 offset = (t->position - r.center()) / radius;
    if (glm::length(offset) > 1.0f) offset = glm::normalize(offset);
    move = offset;
}

}  // namespace game
