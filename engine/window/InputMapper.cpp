/*
 * Turns SDL's device events into Input events along two paths. handle() pushes keys, buttons,
 * wheel steps, touches and pointer positions as they arrive, but only stores mouse-look travel,
 * sticks and triggers, which endFrame() turns into axes; so endFrame() has to come after the
 * frame's events. Keyboard keys and gamepad buttons share one set of held names, which endFrame()
 * reads for movement and releaseAll() empties. setSizes() supplies the scale for positions and
 * must be called again when the window or its drawable changes size.
 */
#include "engine/window/InputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {

namespace {
// Raw values run from -32768 to 32767, so the lowest one divides to slightly under -1; stick()
// clamps it.
constexpr float kAxisMax = 32767.0f;
constexpr float kTriggerPressed = 0.5f;

// Maps a raw axis value to -1..1 with the dead zone cut out. With a dead zone of 0.2, a push of
// 0.1 gives 0, 0.6 gives 0.5 and 1 still gives 1. The dead zone must stay below 1, since 1 -
// deadZone is the divisor.
float stick(Sint16 raw, float deadZone) {
    const float v = std::clamp(static_cast<float>(raw) / kAxisMax, -1.0f, 1.0f);
    if (std::fabs(v) < deadZone) return 0.0f;
    // Rescale past the dead zone so a small push still starts from zero.
    return std::copysign((std::fabs(v) - deadZone) / (1.0f - deadZone), v);
}

InputEvent keyEvent(const std::string& name, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.name = name;
    e.down = down;
    return e;
}

InputEvent axisEvent(const char* name, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.name = name;
    e.value = value;
    return e;
}
}  // namespace

// endFrame() looks movement keys up by these exact names, so changing one here breaks the match
// there. Keys whose character would be no useful name, such as space, are settled in the switch
// before the printable range is tried.
std::string InputMapper::keyName(int code) {
    switch (code) {
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_AC_BACK:
            return "escape";  // a phone's back button
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "return";
        case SDLK_TAB:
            return "tab";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_LSHIFT:
            return "left shift";
        case SDLK_RSHIFT:
            return "right shift";
        case SDLK_LCTRL:
            return "left ctrl";
        case SDLK_RCTRL:
            return "right ctrl";
        case SDLK_LALT:
            return "left alt";
        case SDLK_RALT:
            return "right alt";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        default:
            break;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) return "f" + std::to_string(code - SDLK_F1 + 1);
    // Keypad digits take the same names as the number row. SDL places keypad 0 after 9, so it
    // cannot join the range and has its own line.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return std::to_string(code - SDLK_KP_1 + 1);
    if (code == SDLK_KP_0) return "0";
    // The range test comes first because std::isprint is only defined for unsigned char values and
    // EOF, while many SDL key codes are far larger.
    if (code > 0 && code < 128 && std::isprint(code))
        return std::string(1, static_cast<char>(std::tolower(code)));
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// Sizes are kept at 1 or more because handle() divides by the window's size, which may be reported
// as 0.
void InputMapper::setSizes(int ww, int wh, int dw, int dh) {
    windowWidth_ = std::max(1, ww);
    windowHeight_ = std::max(1, wh);
    drawableWidth_ = std::max(1, dw);
    drawableHeight_ = std::max(1, dh);
}

void InputMapper::key(Input& input, const std::string& name, bool down) {
    // Only changes get through. A name has a single entry whichever device sent it: if the space
    // bar and the pad's A are both down, the second press pushes nothing and the first release
    // ends "space".
    if (down == (held_.count(name) > 0)) return;
    if (down)
        held_.insert(name);
    else
        held_.erase(name);
    input.push(keyEvent(name, down));
}

// Gives a finger a small index that stays the same until it lifts. Only a finger going down may
// allocate one; an unknown finger otherwise yields -1.
int InputMapper::fingerIndex(std::int64_t id, bool allocate) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest index no finger holds, as phones number their touches.
    int index = 0;
    // Tries 0, 1, 2 and so on; the break skips the increment, so index rests on the free number.
    // With fingers on 0 and 1, lifting the first makes the next touch 0 again.
    for (bool taken = true; taken; ++index) {
        taken = std::any_of(fingers_.begin(), fingers_.end(),
                            [&](const auto& f) { return f.second == index; });
        if (!taken) break;
    }
    fingers_[id] = index;
    return index;
}

// Buttons go through key() like the keyboard, so releaseAll() lets go of them as well.
void InputMapper::gamepadButton(Input& input, int button, bool down) {
    // A wheel step has no release, so only the press sends one.
    auto wheel = [&](float v) {
        if (!down) return;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseWheel;
        e.value = v;
        input.push(e);
    };
    switch (button) {
        // A and B also carry names of their own: menus press with A and go back with B.
        case SDL_CONTROLLER_BUTTON_A:
            key(input, "space", down);
            key(input, "pad a", down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
            key(input, "c", down);
            key(input, "pad b", down);
            break;
        case SDL_CONTROLLER_BUTTON_X:
            key(input, "r", down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            key(input, "escape", down);
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            key(input, "z", down);
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            key(input, "g", down);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            wheel(1.0f);
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            wheel(-1.0f);
            break;
        // The d-pad moves the menus' focus; weapons stay on the shoulders and Y.
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key(input, "pad up", down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key(input, "pad down", down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key(input, "pad left", down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key(input, "pad right", down);
            break;
        default:
            break;
    }
}

void InputMapper::handle(const SDL_Event& ev, Input& input) {
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    // Converts window points, with y down from the top, to drawable pixels with y up from the
    // bottom. With a 1280x720 window and a 2560x1440 drawable, (100, 50) becomes (200, 1340).
    auto pixel = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * sx,
                         static_cast<float>(drawableHeight_) - static_cast<float>(y) * sy);
    };
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // After releaseAll() a key that is still physically down would look newly pressed at
            // its next repeat, since held_ no longer has it.
            if (ev.key.repeat) break;
            key(input, keyName(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
            if (mouseLook_) {
                // Degrees for now; endFrame turns them into this frame's rate.
                lookX_ += static_cast<float>(ev.motion.xrel) * settings.mouseSensitivity;
                // SDL's yrel grows downwards, so it is negated to make up positive before the
                // player's inversion applies.
                lookY_ += static_cast<float>(-ev.motion.yrel) * settings.mouseSensitivity *
                          (settings.invertLook ? -1.0f : 1.0f);
                break;
            }
            InputEvent e;
            e.kind = InputEvent::Kind::MouseMove;
            e.position = pixel(ev.motion.x, ev.motion.y);
            input.push(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            const int index = ev.button.button == SDL_BUTTON_LEFT     ? 0
                              : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                              : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (index < 0) break;
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            // Kept besides the event pushed below, because endFrame() derives "fire" and "zoom"
            // from the state of these buttons.
            if (index == 0) mouseLeft_ = down;
            if (index == 1) mouseRight_ = down;
            // The position goes out before the button, so whoever handles the click already has
            // the place where it happened.
            if (!mouseLook_) {
                InputEvent move;
                move.kind = InputEvent::Kind::MouseMove;
                move.position = pixel(ev.button.x, ev.button.y);
                input.push(move);
            }
            InputEvent e;
            e.kind = InputEvent::Kind::MouseButton;
            e.index = index;
            e.down = down;
            input.push(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A purely sideways scroll has y 0 and is dropped. For a flipped direction SDL reports
            // the opposite sign, which the negation below undoes.
            if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.y == 0) break;
            InputEvent e;
            e.kind = InputEvent::Kind::MouseWheel;
            e.value = static_cast<float>(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y
                                                                                      : ev.wheel.y);
            input.push(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Motion or a lift from a finger whose touch-down was not recorded gets -1 and is
            // ignored.
            const int index = fingerIndex(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (index < 0) break;
            InputEvent e;
            e.kind = InputEvent::Kind::Touch;
            e.index = index;
            e.phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // drawable size directly, without pixel().
            e.position = {ev.tfinger.x * static_cast<float>(drawableWidth_),
                          (1.0f - ev.tfinger.y) * static_cast<float>(drawableHeight_)};
            input.push(e);
            // Erased only after the Ended event has used the index, which then becomes free for
            // the next finger.
            if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
            break;
        }
        // Only stores the latest value. SDL reports an axis when it changes, so a stick held still
        // keeps its last value for the following frames.
        case SDL_CONTROLLERAXISMOTION: {
            const float v = stick(ev.caxis.value, settings.stickDeadZone);
            switch (ev.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    leftStickX_ = v;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    leftStickY_ = -v;
                    break;  // the pad's y grows downwards
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    rightStickX_ = v;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    rightStickY_ = -v;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    leftTrigger_ = std::max(0.0f, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    rightTrigger_ = std::max(0.0f, v);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepadButton(input, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

// pushedAxes_ remembers the last value sent for each name. A first value of 0 is recorded but not
// sent; later a return to 0 is sent, because it differs from the stored value.
void InputMapper::pushAxis(Input& input, const char* name, float value) {
    auto [it, fresh] = pushedAxes_.try_emplace(name, 0.0f);
    if (!fresh && it->second == value) return;
    if (fresh && value == 0.0f) return;  // every axis starts at rest
    it->second = value;
    input.push(axisEvent(name, value));
}

// Keys and stick add up before the clamp: "d" with the stick at 0.5 gives 1, and "a" with "d"
// cancel out.
void InputMapper::endFrame(Input& input, float dt) {
    auto heldKey = [&](const char* k) { return held_.count(k) > 0 ? 1.0f : 0.0f; };
    const float keysX = heldKey("d") + heldKey("right") - heldKey("a") - heldKey("left");
    const float keysY = heldKey("w") + heldKey("up") - heldKey("s") - heldKey("down");
    pushAxis(input, "move x", std::clamp(keysX + leftStickX_, -1.0f, 1.0f));
    pushAxis(input, "move y", std::clamp(keysY + leftStickY_, -1.0f, 1.0f));
    // Applies to the stick alone, as handle() has already inverted the mouse's travel.
    const float invert = settings.invertLook ? -1.0f : 1.0f;
    // The degrees the mouse asked for, as the rate that turns that far in this frame.
    const float perDegree = dt > 0.0f && settings.lookDegreesPerSecondAtFullRate > 0.0f
                                ? 1.0f / (settings.lookDegreesPerSecondAtFullRate * dt)
                                : 0.0f;
    const float stick = settings.gamepadSensitivity;
    // At 0.15 degrees per pixel, 40 pixels are 6 degrees. With a full rate of 120 degrees per
    // second and a frame of 0.02 s, a rate of 1 turns 2.4 degrees, so the axis becomes 2.5. Unlike
    // movement it is not clamped, or fast mouse travel would be lost.
    pushAxis(input, "look x", lookX_ * perDegree + rightStickX_ * stick);
    pushAxis(input, "look y", lookY_ * perDegree + rightStickY_ * invert * stick);
    pushAxis(input, "fire", mouseLeft_ || rightTrigger_ > kTriggerPressed ? 1.0f : 0.0f);
    pushAxis(input, "zoom", mouseRight_ || leftTrigger_ > kTriggerPressed ? 1.0f : 0.0f);
    // Mouse travel belongs to one frame and is cleared; sticks and triggers are states and stay.
    lookX_ = lookY_ = 0.0f;
}

void InputMapper::releaseAll(Input& input) {
    // key() erases from held_, so the loop needs a copy to walk through.
    const auto keys = held_;
    for (const std::string& k : keys) key(input, k, false);
    for (int b = 0; b < 2; ++b) {
        if (!(b == 0 ? mouseLeft_ : mouseRight_)) continue;
        InputEvent e;
        e.kind = InputEvent::Kind::MouseButton;
        e.index = b;
        e.down = false;
        input.push(e);
    }
    mouseLeft_ = mouseRight_ = false;
    // The axes are only zeroed here. pushedAxes_ still holds what was last sent, so the next
    // endFrame() sees the difference and pushes the zeros.
    leftStickX_ = leftStickY_ = rightStickX_ = rightStickY_ = leftTrigger_ = rightTrigger_ = 0.0f;
    lookX_ = lookY_ = 0.0f;
}

}  // namespace engine
