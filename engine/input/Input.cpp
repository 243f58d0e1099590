/*
 * Turns the events queued since the last frame into this frame's state of keys, mouse, touches,
 * axes and widget pointer events. beginFrame clears what belongs to one frame, ages the touch
 * list, then replays the queue in order through applyTouch and applyMouseButton. Held keys and
 * buttons, axis values, the mouse position and live touches carry over between frames. With
 * mouseActsAsTouch set, the left button is replayed a second time as a touch.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kMouseFinger = 0;
}

// An axis keeps its last value until another event changes it, because beginFrame does not clear
// axes_; one never set reads 0.
float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

// Has to run before the queue is applied: an ended touch stays readable for the frame it ended in
// and goes at the start of the next.
void Input::ageTouches(float dt) {
    // A touch that ended last frame leaves the list; one still held and not
    // moved since reads as stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.downThisFrame = false;
        t.deltaPosition = {0.0f, 0.0f};
        t.deltaTime = dt;
    }
}

void Input::applyTouch(const InputEvent& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.index; });
    if (e.phase == TouchPhase::Began) {
        // A second Began for the same finger replaces the old entry, so the list holds one touch
        // per id.
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({e.index, TouchPhase::Began, e.position, {0.0f, 0.0f}, 0.0f, 1, true});
        pointerEvents_.push_back({PointerEvent::Kind::Down, e.index, e.position});
        return;
    }
    if (it == touches_.end()) {
        // A move or end for a finger we never saw begin: treat it as held from here.
        touches_.push_back({e.index, e.phase, e.position, {0.0f, 0.0f}, 0.0f, 1});
        it = touches_.end() - 1;
    } else {
        // Moves within a frame add up from the zero set in ageTouches: x going 10, 14, 20 gives a
        // delta of 10.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // Within one frame an end wins over a move.
        if (it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled)
            it->phase = e.phase;
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
        pointerEvents_.push_back({PointerEvent::Kind::Up, e.index, e.position});
    else if (e.phase == TouchPhase::Moved)
        pointerEvents_.push_back({PointerEvent::Kind::Move, e.index, e.position});
}

void Input::applyMouseButton(const InputEvent& e) {
    if (e.index < 0 || e.index >= 3) return;
    const auto b = static_cast<size_t>(e.index);
    // Only a change of state counts, so a repeated press is ignored. A press and release in one
    // frame set both flags and leave the button not held.
    if (e.down && !mouseHeld_[b]) mouseDown_[b] = true;
    if (!e.down && mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = e.down;
    if (b == 0 && !e.down) leftTakenByWidget_ = false;
    if (b != 0) return;
    // The widgets listen to the left button like a finger, under an id of its own.
    pointerEvents_.push_back(
        {e.down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, PointerEvent::kMouse, mouse_});
    if (mouseActsAsTouch) {
        InputEvent t;
        t.kind = InputEvent::Kind::Touch;
        t.index = kMouseFinger;
        t.phase = e.down ? TouchPhase::Began : TouchPhase::Ended;
        t.position = mouse_;
        applyTouch(t);
        // applyTouch adds exactly one pointer event for Began or Ended, so this removes that one
        // and leaves the mouse's own.
        pointerEvents_.pop_back();  // the widgets already heard this press as the mouse
    }
}

void Input::beginFrame(float dt) {
    down_.clear();
    up_.clear();
    pointerEvents_.clear();
    namedClicks_.clear();
    std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
    std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
    wheel_ = 0.0f;
    mouseDelta_ = {0.0f, 0.0f};
    ageTouches(dt);

    std::vector<InputEvent> events;
    events.swap(queue_);
    for (const auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Key:
                if (e.down) {
                    // Key repeat sends more downs while the key is held; only the first counts as
                    // going down.
                    if (!held_.count(e.name)) down_.insert(e.name);
                    held_.insert(e.name);
                } else {
                    if (held_.count(e.name)) up_.insert(e.name);
                    held_.erase(e.name);
                }
                break;
            case InputEvent::Kind::Touch:
                applyTouch(e);
                break;
            case InputEvent::Kind::MouseMove:
                // The delta needs the old position, so it is taken before mouse_ is overwritten.
                mouseDelta_ += e.position - mouse_;
                mouse_ = e.position;
                if (mouseActsAsTouch && mouseHeld_[0]) {
                    InputEvent t = e;
                    t.kind = InputEvent::Kind::Touch;
                    t.index = kMouseFinger;
                    t.phase = TouchPhase::Moved;
                    applyTouch(t);
                }
                break;
            case InputEvent::Kind::MouseButton:
                applyMouseButton(e);
                break;
            case InputEvent::Kind::MouseWheel:
                wheel_ += e.value;
                break;
            case InputEvent::Kind::ClickNamed:
                namedClicks_.push_back(e.name);
                break;
            case InputEvent::Kind::Axis:
                axes_[e.name] = e.value;
                break;
        }
    }
}

}  // namespace engine
