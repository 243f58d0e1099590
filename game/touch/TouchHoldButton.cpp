#include "game/touch/TouchHoldButton.h"

#include "engine/input/Input.h"

namespace game {

void TouchHoldButton::onCreated() {
    onMessage("OnTouchBegan", [this] {
        touch2Watch = currTouch;
        pressed_ = true;
    });
    onMessage("OnTouchEndedAnywhere", [this] {
        if (touch2Watch == currTouch || input().touchCount() == 0) touch2Watch = kNoTouch;
    });
}

bool TouchHoldButton::takePress() {
    const bool was = pressed_;
    pressed_ = false;
    return was;
}

}  // namespace game
