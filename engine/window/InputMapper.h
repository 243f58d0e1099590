#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

union SDL_Event;

namespace engine {

class Input;

// How the devices feel; the player sets these.
struct InputSettings {
    float mouseSensitivity = 0.15f;   // degrees of look per pixel of mouse travel
    bool invertLook = false;          // mouse (and stick) up looks down
    float gamepadSensitivity = 1.0f;  // times the right stick's normal turning rate
    // How fast the player's camera turns at a look rate of 1, so a pixel of
    // mouse travel can be turned into the rate that gives `mouseSensitivity` degrees.
    float lookDegreesPerSecondAtFullRate = 120.0f;
    float stickDeadZone = 0.2f;
};

// The one place where devices become the engine's input. Everything reaches
// the game as the names below, so the keyboard, the mouse, a gamepad and
// touch all drive the same actions:
//
//   keys           lower-case key names: "w" "a" "s" "d" "r" "c" "space"
//                  "escape" (the back key) "1".."9" "f3" "f11" "return" ...
//   axes           "move x" / "move y"   -1..1, right and forward positive
//                  "look x" / "look y"   look rate this frame, right and up positive; 1 is a
//                                        stick held fully over (the camera turns its full speed)
//                  "fire" / "zoom"       0 or 1 (left / right mouse button, or the triggers)
//   mouse          buttons 0 left, 1 right, 2 middle; the wheel; the position in pixels
//   touch          fingers in pixels, origin bottom left
//
// A gamepad plays the same actions: left stick moves, right stick looks,
// right trigger fires, left trigger zooms, A "space" (jump), B "c" (crouch),
// X "r" (reload), Y and the shoulder buttons change weapon (the wheel),
// Start and Back are the back key, left stick click "z" (prone), right stick
// click "g" (grenade). Mouse look only counts while the game holds the cursor
// (Platform::setCursorLocked), so menus can be clicked; while it is held the
// hidden pointer sends no positions.
class InputMapper {
  public:
    InputSettings settings;

    // Window size in points and drawable size in pixels (they differ on dense screens).
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void setMouseLook(bool enabled) { mouseLook_ = enabled; }

    // One device event of this frame.
    void handle(const SDL_Event& event, Input& input);
    // Pushes this frame's axes; `dt` is the real length of the frame.
    void endFrame(Input& input, float dt);
    // Forget held keys and buttons (the window lost focus and will not hear their release).
    void releaseAll(Input& input);

    static std::string keyName(int sdlKeycode);

  private:
    void key(Input& input, const std::string& name, bool down);
    void gamepadButton(Input& input, int button, bool down);
    int fingerIndex(std::int64_t fingerId, bool allocate);
    // Devices speak when they change: an axis is pushed only when its value moved, so
    // a bot or a script steering the same axis is not overwritten by a mouse at rest.
    void pushAxis(Input& input, const char* name, float value);

    int windowWidth_ = 1280, windowHeight_ = 720, drawableWidth_ = 1280, drawableHeight_ = 720;
    bool mouseLook_ = false;
    std::set<std::string> held_;
    float lookX_ = 0.0f, lookY_ = 0.0f;
    float leftStickX_ = 0.0f, leftStickY_ = 0.0f, rightStickX_ = 0.0f, rightStickY_ = 0.0f;
    float leftTrigger_ = 0.0f, rightTrigger_ = 0.0f;
    bool mouseLeft_ = false, mouseRight_ = false;
    std::map<std::int64_t, int> fingers_;
    std::map<std::string, float> pushedAxes_;
};

}  // namespace engine
