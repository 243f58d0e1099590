#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Watched.h"

namespace engine {

class Image;

// Clickable: a press and release over the same button calls its handlers.
// The look (normal, pressed, disabled tint) is applied to `targetImage`.
class Button : public Component {
  public:
    Watched<bool> interactable{this, true};
    Image* targetImage = nullptr;
    Watched<glm::vec4> normalColor{this, {1.0f, 1.0f, 1.0f, 1.0f}};
    Watched<glm::vec4> pressedColor{this, {0.78f, 0.78f, 0.78f, 1.0f}};
    Watched<glm::vec4> disabledColor{this, {0.78f, 0.78f, 0.78f, 0.5f}};
    // The screen's way back: Escape and the gamepad's B press it.
    bool cancel = false;
    // Where the keyboard's focus starts on its screen, ahead of the first button built.
    bool focusFirst = false;
    // For a button that comes up by itself while the player is busy (an offer that appears
    // as he fires or jumps): for this many seconds after it shows, and for the frame after it,
    // a mouse button, finger, key or pad button does not press it. Such a press began before
    // the player could see the button. Scripted clicks are not held back.
    float ignoresPressesFor = 0.0f;
    // A list that scrolls sets this on its rows: when the focus leaves this button by
    // `step` (x right, y up) it may scroll and name the row to focus instead; null lets the
    // focus move as usual.
    std::function<Button*(glm::vec2 step)> focusBeyond;

    void addListener(std::function<void()> handler) { listeners_.push_back(std::move(handler)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs the click handlers, as a completed press does.
    void click();

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) {
        if (pressed == pressed_) return;
        pressed_ = pressed;
        noteShownChange();
    }
    // The tint the renderer should use now.
    glm::vec4 currentTint() const;

    // Whether the player's mouse, finger, key or pad presses it now.
    bool takesPressesByHand() const;

    void onEnabled() override;
    void onDisabled() override { setPressed(false); }
    void onDestroyed() override;

  private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    double shownAt_ = 0.0;
    long long shownInFrame_ = 0;
};

}  // namespace engine
