/*
 * Reads the devices once per update into plain fields that other components poll. Press fields
 * last one frame, hold fields as long as the control is down. The afterRead hook may then change
 * the values, and suspended time clears them last. Only the two axis flags matter from one frame
 * to the next.
 */
#include "kit/InputControl.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace kit {

namespace {
float keyAxis(const engine::Input& in, const std::string& negative, const std::string& positive) {
    // Both keys together cancel out to 0.
    return (in.getKey(positive) ? 1.0f : 0.0f) - (in.getKey(negative) ? 1.0f : 0.0f);
}
}  // namespace

void InputControl::update() {
    const engine::Input& in = input();
    const KeyBindings& keys = bindings();
    // Triggers arrive as the "fire" and "zoom" axes; a press is the frame they pass halfway.
    const bool fireAxis = in.axis("fire") > 0.5f, zoomAxis = in.axis("zoom") > 0.5f;
    // An axis going 0.3, 0.6, 0.8 gives a press only at 0.6.
    firePress =
        in.getMouseButtonDown(0) || in.getKeyDown(keys.fire) || (fireAxis && !fireAxisHeld_);
    fireHold = in.getMouseButton(0) || in.getKey(keys.fire) || fireAxis;
    zoomPress =
        in.getMouseButtonDown(1) || in.getKeyDown(keys.zoom) || (zoomAxis && !zoomAxisHeld_);
    zoomHold = in.getMouseButton(1) || in.getKey(keys.zoom) || zoomAxis;
    // Saved after the press tests, which need the previous frame's values. letGo leaves these
    // flags alone, so a trigger held through a suspension is not a new press afterwards.
    fireAxisHeld_ = fireAxis;
    zoomAxisHeld_ = zoomAxis;
    reloadPress = in.getKeyDown(keys.reload);
    reloadHold = in.getKey(keys.reload);
    crouchPress = in.getKeyDown(keys.crouch);
    pronePress = in.getKeyDown(keys.prone);
    jumpPress = in.getKeyDown(keys.jump);
    jumpHold = in.getKey(keys.jump);
    grenadePress = in.getKeyDown(keys.grenade);
    selectWeapon = -1;
    // If several digits go down in one frame, the highest wins; -1 means none.
    for (int i = 0; i <= 9; ++i)
        if (in.getKeyDown(std::to_string(i))) selectWeapon = i;
    weaponStep = in.wheel() > 0.0f ? 1 : in.wheel() < 0.0f ? -1 : 0;
    lookX = in.axis("look x");
    lookY = in.axis("look y");
    // Stick and keys add up, so 0.6 plus a held key is cut from 1.6 to 1.
    moveX = std::clamp(in.axis("move x") + keyAxis(in, keys.left, keys.right), -1.0f, 1.0f);
    moveY = std::clamp(in.axis("move y") + keyAxis(in, keys.back, keys.forward), -1.0f, 1.0f);
    if (afterRead) afterRead(*this);
    // Placed after the hook so that values it wrote are cleared too.
    if (time().suspended) letGo();
}

void InputControl::letGo() {
    firePress = fireHold = zoomPress = zoomHold = false;
    reloadPress = reloadHold = crouchPress = pronePress = false;
    jumpPress = jumpHold = grenadePress = false;
    selectWeapon = -1;
    weaponStep = 0;
    lookX = lookY = moveX = moveY = 0.0f;
}

}  // namespace kit
