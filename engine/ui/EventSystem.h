#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/FocusNavigator.h"

namespace engine {

class Engine;
class Canvas;
class Button;
class Graphic;
class Input;
struct UiRect;

// Delivers pointer presses and releases to the widgets: a release over the
// button that took the press clicks it. A scripted click by entity name goes
// through the same hit test, at the centre of that entity's rectangle, and so do
// the keyboard's and the gamepad's presses of the focused button. A left-button
// press that lands on a button is the widgets' alone (Input::giveLeftPressToWidget);
// while the game holds the cursor for mouse look, its presses are the game's alone.
class EventSystem {
  public:
    explicit EventSystem(Engine& engine) : engine_(engine), focus_(*this) {}

    void process(Input& input);

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    // Canvases, topmost (highest sorting order, then latest) first.
    std::vector<Canvas*> canvasesTopFirst() const;
    Graphic* hitTest(float x, float y) const;
    // The enabled, interactable button a press at this point would reach, or null.
    Button* buttonAt(float x, float y) const;
    // A press and release at a screen point, as a click makes.
    void pressAndRelease(glm::vec2 point);
    // Forget presses and the focus, e.g. when the scene they were on goes away.
    void reset() {
        pressed_.clear();
        focus_.reset();
    }
    // A button went away: drop presses and the focus that point at it.
    void forget(const Button* button);

    FocusNavigator& focus() { return focus_; }
    const FocusNavigator& focus() const { return focus_; }

  private:
    // `byHand`: a mouse button or finger, which a button that has only just come up may
    // not hear.
    void pointerDown(int id, float x, float y, bool byHand);
    void pointerUp(int id, float x, float y);
    void clickNamed(const std::string& name);

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::map<int, Button*> pressed_;
    FocusNavigator focus_;
};

}  // namespace engine
