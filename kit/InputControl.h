#pragma once

#include "engine/core/Component.h"

namespace kit {

// The player's controls for this frame, read from the input layer: mouse and
// keyboard or gamepad through the engine's keys and axes. Touch controls and
// scripts write the same fields. Disabled, it stops reading and keeps whatever
// was written last, so a cut-scene can steer the camera through it.
class InputControl : public engine::Component {
  public:
    bool firePress = false, fireHold = false;
    bool zoomPress = false, zoomHold = false;
    bool reloadPress = false, reloadHold = false;
    bool crouchPress = false, pronePress = false;
    bool jumpPress = false, jumpHold = false;
    bool grenadePress = false;
    int selectWeapon = -1;             // inventory entry asked for this frame, -1 none
    float lookX = 0.0f, lookY = 0.0f;  // look rate this frame
    float moveX = 0.0f, moveY = 0.0f;  // -1..1 strafe and forward
    float mouseSensitivity = 0.1f;     // look per pixel of mouse motion

    void update() override;
};

}  // namespace kit
