#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Button;
class EventSystem;
class Input;
class Log;

// Menus without a pointer. Arrow keys or the gamepad's d-pad move a focus between the
// buttons a click could reach now: the same hit test a click uses, at the button's centre,
// so a covered or hidden button is never focused. Enter or A presses the focused button;
// Escape or B presses the topmost reachable button marked `cancel`, the screen's way back.
// A press is the same press and release a click makes, so no screen needs code of its own.
// Using the pointer hides the focus until a key brings it back.
class FocusNavigator {
  public:
    explicit FocusNavigator(EventSystem& events) : events_(events) {}

    // Reads this frame's keys; presses buttons through the event system.
    void process(const Input& input, Log& log);

    Button* focused() const { return focused_; }
    void setFocus(Button* button, Log& log);
    // A new screen: its first button takes the focus if keys were in use.
    void reset() {
        focused_ = nullptr;
        refocusFrames_ = keyboard_ ? kRefocusFrames : 0;
    }
    // The pointer is in use: the focus hides until a key brings it back.
    void pointerUsed() {
        changeFocus(nullptr);
        keyboard_ = false;
        refocusFrames_ = 0;
    }
    void forget(const Button* button) {
        if (focused_ == button) changeFocus(nullptr);
    }

    // The buttons a click at their centre would reach now, topmost canvas first.
    std::vector<Button*> reachableButtons() const;
    bool reachable(const Button& b) const;
    // The button one step from `from` in `step` (x right, y up), or null. Buttons within a
    // cone of the direction come first; nearer and less sideways is better.
    static Button* nextInDirection(const Button& from, glm::vec2 step,
                                   const std::vector<Button*>& candidates);
    // Where focus starts on a screen: its first button that is not a way back, in the
    // order of `reachableButtons`.
    static Button* firstOf(const std::vector<Button*>& candidates);

  private:
    void changeFocus(Button* button);
    void move(glm::vec2 step, Log& log);
    void pressFocused(Log& log);
    void goBack(Log& log);
    void refocus(Log& log);

    // How long a new screen may take to show a button worth the focus.
    static constexpr int kRefocusFrames = 120;

    EventSystem& events_;
    Button* focused_ = nullptr;
    bool keyboard_ = false;     // keys were used last, not the pointer
    int refocusFrames_ = 0;     // frames left to give the focus to the screen's first button
    bool autoFocused_ = false;  // the focus was placed by the screen, not moved by a key
};

}  // namespace engine
