#pragma once

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    float deltaTime = 0.0f;
    int tapCount = 1;
    // It came down this frame; a quick tap may have lifted again within it (phase Ended).
    bool downThisFrame = false;
};

// One raw event from a device or a script. Backends and the script reader
// push these; the frame loop applies them at the start of the next frame.
struct InputEvent {
    enum class Kind { Key, Touch, MouseMove, MouseButton, MouseWheel, ClickNamed, Axis };
    Kind kind = Kind::Key;
    std::string name;   // key name, axis name or entity name of a click
    bool down = false;  // key or mouse button pressed
    int index = 0;      // finger id or mouse button
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    float value = 0.0f;  // wheel steps or axis value
};

// A press or release of the pointer the widgets listen to (a finger or the
// left mouse button), in screen pixels, origin bottom left.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    static constexpr int kMouse = -1;  // the left mouse button's pointer, apart from fingers
    Kind kind;
    int pointerId;
    glm::vec2 position;
};

// This frame's input: keys and buttons held and those that went down or up,
// the touch list, the pointer events for the widgets and named clicks from a
// script. Key names are lower case ("escape", "w", "space", "1", "f3").
class Input {
  public:
    void push(InputEvent e) { queue_.push_back(std::move(e)); }
    // Applies the queued events as this frame's input.
    void beginFrame(float unscaledDeltaTime);

    bool getKey(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    bool getKeyDown(std::string_view key) const { return down_.count(std::string(key)) > 0; }
    bool getKeyUp(std::string_view key) const { return up_.count(std::string(key)) > 0; }
    // Every key that went down this frame (a key being bound takes the first).
    const std::set<std::string>& keysDown() const { return down_; }
    // The back key (a phone's back button) is the keyboard's Escape.
    bool backKeyDown() const { return getKeyDown("escape"); }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int i) const {
        return i >= 0 && i < touchCount() ? &touches_[static_cast<size_t>(i)] : nullptr;
    }

    glm::vec2 mousePosition() const { return mouse_; }
    bool getMouseButton(int b) const {
        return b >= 0 && b < 3 && mouseHeld_[b] && !(b == 0 && leftTakenByWidget_);
    }
    bool getMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    // A widget took this frame's press of the left button: to the game behind it the button
    // neither went down nor is held until it is released, so the click that dismisses a panel
    // is not also the trigger.
    void giveLeftPressToWidget() {
        mouseDown_[0] = false;
        leftTakenByWidget_ = mouseHeld_[0];
    }
    bool getMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    float wheel() const { return wheel_; }
    // Named analogue axes ("look x", "look y", "move x", "move y") set by backends.
    float axis(std::string_view name) const;
    glm::vec2 mouseDelta() const { return mouseDelta_; }

    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    const std::vector<std::string>& namedClicks() const { return namedClicks_; }

    // When set, the left mouse button also acts as finger 0 in the touch list.
    bool mouseActsAsTouch = false;

  private:
    void applyTouch(const InputEvent& e);
    void applyMouseButton(const InputEvent& e);
    void ageTouches(float dt);

    std::vector<InputEvent> queue_;
    std::set<std::string> held_, down_, up_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<std::string> namedClicks_;
    std::unordered_map<std::string, float> axes_;
    glm::vec2 mouse_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    bool mouseHeld_[3] = {false, false, false};
    bool mouseDown_[3] = {false, false, false};
    bool mouseUp_[3] = {false, false, false};
    bool leftTakenByWidget_ = false;
    float wheel_ = 0.0f;
};

}  // namespace engine
