#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class Button;
class Graphic;
class Input;
struct UiRect;

// Delivers pointer presses and releases to the widgets: a release over the
// button that took the press clicks it. A scripted click by entity name goes
// through the same hit test, at the centre of that entity's rectangle.
class EventSystem {
  public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    void process(const Input& input);

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);
    // Canvases, topmost (highest sorting order, then latest) first.
    std::vector<Canvas*> canvasesTopFirst() const;
    Graphic* hitTest(float x, float y) const;
    // Forget presses, e.g. when the scene they were on goes away.
    void reset() { pressed_.clear(); }
    // A button went away: drop presses that point at it.
    void forget(const Button* button);

  private:
    void pointerDown(int id, float x, float y);
    void pointerUp(int id, float x, float y);
    void clickNamed(const std::string& name);
    Button* buttonAt(float x, float y) const;

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::map<int, Button*> pressed_;
};

}  // namespace engine
