#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "kit/KeyBindings.h"

namespace kit {

// The player's controls for this frame, read from the input layer: mouse and
// keyboard or gamepad through the engine's keys and axes (the window maps
// mouse look and the sticks onto the look axes). Touch controls and
// scripts write the same fields. Disabled, it stops reading and keeps whatever
// was written last, so a cut-scene can steer the camera through it. While a
// full-screen ad covers the game (Time::suspended) every control rests: what
// the player presses then is meant for the ad.
class InputControl : public engine::Component {
  public:
    bool firePress = false, fireHold = false;
    bool zoomPress = false, zoomHold = false;
    bool reloadPress = false, reloadHold = false;
    bool crouchPress = false, pronePress = false;
    bool jumpPress = false, jumpHold = false;
    bool grenadePress = false;
    int selectWeapon = -1;  // inventory entry asked for this frame, -1 none
    int weaponStep = 0;     // +1 next weapon, -1 previous (wheel, shoulder buttons)
    // Look rates, right and up positive; 1 turns the camera at its full speed.
    float lookX = 0.0f, lookY = 0.0f;
    float moveX = 0.0f, moveY = 0.0f;  // -1..1 strafe and forward
    KeyBindings keys;
    // The player's keys when the game keeps them elsewhere (changed while playing); else `keys`.
    const KeyBindings* sharedKeys = nullptr;
    const KeyBindings& bindings() const { return sharedKeys ? *sharedKeys : keys; }
    // On-screen touch controls add their presses here, after the devices are read each frame.
    std::function<void(InputControl&)> afterRead;

    void update() override;

  private:
    // Every control back at rest: nothing pressed, held, turned or walked.
    void letGo();

    bool fireAxisHeld_ = false;
    bool zoomAxisHeld_ = false;
};

}  // namespace kit
