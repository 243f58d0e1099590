#pragma once

#include "engine/input/Input.h"

namespace game {

// The finger an on-screen control is held by, read from the touch list every frame.
// A touch's place in the list moves up when a finger before it lifts; its finger id stays, so a
// control that kept only the place would let go of its own finger, or take over another's,
// whenever the player lifts some other finger. And a touch dispatched only in the physics steps
// can begin (or end) in a frame without one and never be heard: a finger is taken here in the
// frame it comes down, and let go in the frame it lifts or leaves the list.
class FollowedFinger {
  public:
    static constexpr int kNone = -1;

    // Lets go of a finger that lifted, then, with no finger held, follows the first touch that
    // came down this frame and that `starts(touch)` accepts. True when it took a new finger; a
    // tap that lifted again within the frame is taken too, and is not down.
    template <typename Starts>
    bool catchNew(const engine::Input& input, Starts starts) {
        if (finger_ != kNone && !touch(input)) finger_ = kNone;
        if (finger_ != kNone) return false;
        for (const engine::Touch& t : input.touches())
            if ((t.phase == engine::TouchPhase::Began || t.downThisFrame) && starts(t)) {
                finger_ = t.fingerId;
                return true;
            }
        return false;
    }
    void release() { finger_ = kNone; }
    // The followed finger's touch while it is down, null once it lifted or was cancelled.
    const engine::Touch* touch(const engine::Input& input) const;
    // Its place in the touch list, `none` when it is not down.
    int listIndex(const engine::Input& input, int none) const;
    int finger() const { return finger_; }

  private:
    int finger_ = kNone;
};

}  // namespace game
