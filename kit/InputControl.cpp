#include "kit/InputControl.h"

#include <algorithm>
#include <string>

#include "engine/input/Input.h"

namespace kit {

namespace {
float keyAxis(const engine::Input& in, const char* negative, const char* positive) {
    return (in.getKey(positive) ? 1.0f : 0.0f) - (in.getKey(negative) ? 1.0f : 0.0f);
}
}  // namespace

void InputControl::update() {
    const engine::Input& in = input();
    firePress = in.getMouseButtonDown(0) || in.getKeyDown("f");
    fireHold = in.getMouseButton(0) || in.getKey("f");
    zoomPress = in.getMouseButtonDown(1) || in.getKeyDown("e");
    zoomHold = in.getMouseButton(1) || in.getKey("e");
    reloadPress = in.getKeyDown("r");
    reloadHold = in.getKey("r");
    crouchPress = in.getKeyDown("c");
    pronePress = in.getKeyDown("z");
    jumpPress = in.getKeyDown("space");
    jumpHold = in.getKey("space");
    grenadePress = in.getKeyDown("g");
    selectWeapon = -1;
    for (int i = 0; i <= 9; ++i)
        if (in.getKeyDown(std::to_string(i))) selectWeapon = i;
    lookX = in.axis("look x") + in.mouseDelta().x * mouseSensitivity;
    lookY = in.axis("look y") + in.mouseDelta().y * mouseSensitivity;
    moveX = std::clamp(in.axis("move x") + keyAxis(in, "a", "d"), -1.0f, 1.0f);
    moveY = std::clamp(in.axis("move y") + keyAxis(in, "s", "w"), -1.0f, 1.0f);
}

}  // namespace kit
