/*
 * Follows a finger that came down inside the button's rectangle and latches its press until
 * takePress() clears it, so a tap that lifts within one frame still counts though held() is false.
 */
#include "game/touch/TouchHoldButton.h"

#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TouchHoldButton::update() {
    const auto* rect = entity().getComponent<engine::RectTransform>();
    if (finger_.catchNew(input(), [rect](const engine::Touch& t) {
            return rect && rect->screenRect().contains(t.position);
        }))
        pressed_ = true;
    touch2Watch = finger_.listIndex(input(), kNoTouch);
}

bool TouchHoldButton::takePress() {
    const bool was = pressed_;
    pressed_ = false;
    return was;
}

}  // namespace game
