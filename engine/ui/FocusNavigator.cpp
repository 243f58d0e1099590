#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool anyDown(const Input& input, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (input.getKeyDown(k)) return true;
    return false;
}

glm::vec2 centreOf(const Button& b) {
    const auto* rt = b.entity().getComponent<RectTransform>();
    return rt ? rt->screenRect().center() : glm::vec2(0.0f);
}

void collectButtons(const Entity& e, std::vector<Button*>& out) {
    if (!e.activeInHierarchy()) return;
    for (Button* b : e.getComponents<Button>())
        if (b->isActiveAndEnabled() && b->interactable) out.push_back(b);
    for (const Transform* child : e.transform().children()) collectButtons(child->entity(), out);
}

std::string nameOf(const Button* b) {
    return b ? b->entity().name() : std::string("none");
}

}  // namespace

bool FocusNavigator::reachable(const Button& b) const {
    if (!b.isActiveAndEnabled() || !b.interactable) return false;
    if (!b.entity().getComponent<RectTransform>()) return false;
    const glm::vec2 c = centreOf(b);
    return events_.buttonAt(c.x, c.y) == &b;
}

std::vector<Button*> FocusNavigator::reachableButtons() const {
    std::vector<Button*> all;
    for (Canvas* canvas : events_.canvasesTopFirst())
        if (canvas->isActiveAndEnabled()) collectButtons(canvas->entity(), all);
    std::vector<Button*> out;
    for (Button* b : all)
        if (reachable(*b)) out.push_back(b);
    return out;
}

Button* FocusNavigator::nextInDirection(const Button& from, glm::vec2 step,
                                        const std::vector<Button*>& candidates) {
    const glm::vec2 origin = centreOf(from);
    Button* best = nullptr;
    float bestScore = 0.0f;
    bool bestInCone = false;
    for (Button* b : candidates) {
        if (b == &from) continue;
        const glm::vec2 d = centreOf(*b) - origin;
        const float along = glm::dot(d, step);
        if (along <= 0.5f) continue;
        const float sideways = std::fabs(d.x * step.y - d.y * step.x);
        // Within about 60 degrees of the key's direction counts as "that way"; further out
        // is taken only when nothing lies that way.
        const bool inCone = sideways <= along * 1.8f;
        const float score = along + 2.0f * sideways;
        if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = b;
            bestScore = score;
            bestInCone = inCone;
        }
    }
    return best;
}

Button* FocusNavigator::firstOf(const std::vector<Button*>& candidates) {
    // The button its screen marked, else the screen's first as it was built, topmost canvas
    // first: screens build their main choice before the extras. A way back is where focus
    // starts only when it is all there is.
    for (Button* b : candidates)
        if (b->focusFirst) return b;
    for (Button* b : candidates)
        if (!b->cancel) return b;
    return candidates.empty() ? nullptr : candidates.front();
}

void FocusNavigator::changeFocus(Button* button) {
    if (button == focused_) return;
    // The frame around the focused button is drawn: the picture changes with it.
    const Button* shown = focused_ ? focused_ : button;
    focused_ = button;
    shown->noteShownChange();
}

void FocusNavigator::setFocus(Button* button, Log& log) {
    autoFocused_ = false;
    if (button == focused_) return;
    changeFocus(button);
    log.info("ui: focus " + nameOf(button));
}

void FocusNavigator::move(glm::vec2 step, Log& log) {
    if (!focused_) {
        setFocus(firstOf(reachableButtons()), log);
        return;
    }
    // A list that scrolls may hand the focus on to a row it has just brought into view.
    if (focused_->focusBeyond) {
        if (Button* next = focused_->focusBeyond(step); next && reachable(*next)) {
            setFocus(next, log);
            return;
        }
    }
    if (Button* next = nextInDirection(*focused_, step, reachableButtons())) setFocus(next, log);
}

void FocusNavigator::pressFocused(Log& log) {
    if (!focused_) {
        // The first press shows where the focus is rather than pressing something unseen.
        setFocus(firstOf(reachableButtons()), log);
        return;
    }
    if (!focused_->takesPressesByHand()) {
        log.info("ui: a press of " + nameOf(focused_) + " as it came up was not taken");
        return;
    }
    log.info("ui: press " + nameOf(focused_));
    events_.pressAndRelease(centreOf(*focused_));
}

void FocusNavigator::goBack(Log& log) {
    // The topmost canvas first; within one, the last drawn (a dialog over its screen).
    for (Canvas* canvas : events_.canvasesTopFirst()) {
        if (!canvas->isActiveAndEnabled()) continue;
        std::vector<Button*> buttons;
        collectButtons(canvas->entity(), buttons);
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            Button* b = *it;
            if (!b->cancel || !reachable(*b)) continue;
            log.info("ui: back " + nameOf(b));
            events_.pressAndRelease(centreOf(*b));
            return;
        }
    }
}

void FocusNavigator::process(const Input& input, Log& log) {
    if (focused_ && !reachable(*focused_)) {
        // Covered by a panel, hidden or switched off: the screen's first button takes over,
        // so a keyboard player is never left without a focus.
        changeFocus(nullptr);
        if (keyboard_) refocusFrames_ = kRefocusFrames;
    }
    const bool up = anyDown(input, {"up", "pad up"});
    const bool down = anyDown(input, {"down", "pad down"});
    const bool left = anyDown(input, {"left", "pad left"});
    const bool right = anyDown(input, {"right", "pad right"});
    // Alt+Enter belongs to the window (fullscreen).
    const bool alt = input.getKey("left alt") || input.getKey("right alt");
    const bool press = (input.getKeyDown("return") && !alt) || input.getKeyDown("pad a");
    const bool back = anyDown(input, {"escape", "pad b"});
    if (!(up || down || left || right || press || back)) {
        refocus(log);
        return;
    }
    keyboard_ = true;
    refocusFrames_ = 0;
    if (back) {
        goBack(log);
        return;
    }
    if (up) move({0.0f, 1.0f}, log);
    if (down) move({0.0f, -1.0f}, log);
    if (left) move({-1.0f, 0.0f}, log);
    if (right) move({1.0f, 0.0f}, log);
    if (press) pressFocused(log);
}

void FocusNavigator::refocus(Log& log) {
    if (refocusFrames_ <= 0) return;
    --refocusFrames_;
    // A screen may show its main buttons a frame or two after it starts; until then the
    // focus may rest on its way back, and moves on once they appear.
    if (focused_ && !(focused_->cancel && autoFocused_)) {
        refocusFrames_ = 0;
        return;
    }
    Button* first = firstOf(reachableButtons());
    if (first && first != focused_) {
        setFocus(first, log);
        autoFocused_ = true;
    }
    if (first && !first->cancel) refocusFrames_ = 0;
}

}  // namespace engine
