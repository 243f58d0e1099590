/*
 * Finds the held finger by its id in the current touch list on each call, so no index is kept
 * between calls. A finger that is listed but lifted counts as absent.
 */
#include "game/touch/FollowedFinger.h"

namespace game {

namespace {
bool lifted(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}
}  // namespace

const engine::Touch* FollowedFinger::touch(const engine::Input& input) const {
    // Index 0 is a real place, so -1 stands for none.
    const int i = listIndex(input, -1);
    return i < 0 ? nullptr : input.touch(i);
}

int FollowedFinger::listIndex(const engine::Input& input, int none) const {
    if (finger_ == kNone) return none;
    const auto& list = input.touches();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].fingerId == finger_) return lifted(list[i]) ? none : static_cast<int>(i);
    return none;
}

}  // namespace game
