/*
 * Turns a frame's pointer events and named clicks into button presses, then lets the focus
 * navigator read the keys. A press is stored under its pointer id, and the release clicks the
 * button only if the hit test at the release point still finds that same button. Scripted and
 * keyboard presses take the same path. Canvases and pressed buttons are held as plain pointers, so
 * they must be removed or forgotten before they are destroyed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void EventSystem::addCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
        canvases_.push_back(canvas);
}

void EventSystem::removeCanvas(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

std::vector<Canvas*> EventSystem::canvasesTopFirst() const {
    // Reversed first, so the stable sort leaves the latest added in front among equal orders:
    // A(0), B(1), C(0) come out as B, C, A.
    std::vector<Canvas*> out(canvases_.rbegin(), canvases_.rend());
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return out;
}

Graphic* EventSystem::hitTest(float x, float y) const {
    for (Canvas* c : canvasesTopFirst())
        if (Graphic* g = c->hitTest({x, y})) return g;
    return nullptr;
}

Button* EventSystem::buttonAt(float x, float y) const {
    Graphic* g = hitTest(x, y);
    if (!g) return nullptr;
    // Only the topmost graphic counts: if it leads to no usable button the answer is null, even
    // with a button beneath it.
    Button* b = g->entity().getComponentInParent<Button>();
    return b && b->isActiveAndEnabled() && b->interactable ? b : nullptr;
}

void EventSystem::forget(const Button* button) {
    std::erase_if(pressed_, [&](const auto& kv) { return kv.second == button; });
    focus_.forget(button);
}

void EventSystem::pressAndRelease(glm::vec2 point) {
    // A pointer id no finger or mouse uses, so a held touch is not disturbed.
    constexpr int kScriptPointer = -100;
    // Not by hand, so takesPressesByHand() is not asked here; FocusNavigator::pressFocused asks it
    // before calling.
    pointerDown(kScriptPointer, point.x, point.y, false);
    pointerUp(kScriptPointer, point.x, point.y);
}

void EventSystem::pointerDown(int id, float x, float y, bool byHand) {
    Button* b = buttonAt(x, y);
    if (!b) return;
    if (byHand && !b->takesPressesByHand()) {
        engine_.log().info("input: a press on " + b->entity().name() +
                           " as it came up was not taken");
        return;
    }
    pressed_[id] = b;
    b->setPressed(true);
}

void EventSystem::pointerUp(int id, float x, float y) {
    auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    Button* b = it->second;
    // Erased before click(), so a listener that closes the screen finds this press already gone.
    pressed_.erase(it);
    b->setPressed(false);
    if (buttonAt(x, y) == b) b->click();
}

void EventSystem::clickNamed(const std::string& name) {
    Entity* e = engine_.find(name);
    RectTransform* rt = e ? e->getComponent<RectTransform>() : nullptr;
    if (!rt) {
        engine_.log().warning("input: no active widget named " + name + " to click");
        return;
    }
    // The press goes to whatever is topmost at that point, so a covered widget is not clicked.
    pressAndRelease(rt->screenRect().center());
}

void EventSystem::process(Input& input) {
    // A held cursor steers the view and its button is the trigger: it points at no widget,
    // wherever the pointer was left when the game took it.
    const bool cursorHeld = engine_.platform().cursorLocked();
    for (const PointerEvent& e : input.pointerEvents()) {
        if (cursorHeld && e.pointerId == PointerEvent::kMouse) continue;
        if (e.kind == PointerEvent::Kind::Down) {
            focus_.pointerUsed();
            pointerDown(e.pointerId, e.position.x, e.position.y, true);
            if (e.pointerId == PointerEvent::kMouse && pressed_.count(PointerEvent::kMouse))
                input.giveLeftPressToWidget();
        }
        if (e.kind == PointerEvent::Kind::Up) pointerUp(e.pointerId, e.position.x, e.position.y);
    }
    for (const std::string& name : input.namedClicks()) clickNamed(name);
    // Last, so the check that the focused button is still reachable sees what this frame's clicks
    // changed.
    focus_.process(input, engine_.log());
}

}  // namespace engine
