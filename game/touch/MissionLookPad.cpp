/*
 * Follows one finger that came down on the pad and off its buttons, and turns its movement into
 * degrees. update() picks the finger, and frameTurn() then reads that finger's movement for the
 * frame.
 */
#include "game/touch/MissionLookPad.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MissionLookPad::update() {
    finger_.catchNew(input(), [this](const engine::Touch& t) { return startsALook(t); });
    touch2Watch = finger_.listIndex(input(), kNoTouch);
}

bool MissionLookPad::startsALook(const engine::Touch& t) const {
    const auto* pad = entity().getComponent<engine::RectTransform>();
    if (!pad || !pad->screenRect().contains(t.position)) return false;
    for (const engine::Entity* b : buttons)
        if (auto* rect = b ? b->getComponent<engine::RectTransform>() : nullptr)
            if (rect->screenRect().contains(t.position)) return false;
    return true;
}

glm::vec2 MissionLookPad::frameTurn() const {
    const engine::Touch* t = finger_.touch(input());
    if (!t || t->phase != engine::TouchPhase::Moved) return glm::vec2(0.0f);
    // A slide of 12 pixels at the default 0.25 gives 3 degrees.
    return t->deltaPosition * degreesPerPixel;
}

}  // namespace game
