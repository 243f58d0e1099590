#include "game/enemies/ClipAnimation.h"

#include <array>
#include <utility>

#include "game/art/SoldierPose.h"

namespace game {

namespace {
using Pose = art::SoldierPose::Pose;
// The clip names the level scenes give their soldiers, and the figure's pose for each.
constexpr std::array<std::pair<const char*, Pose>, 4> kPoses{{{"StandIdle", Pose::Idle},
                                                              {"RunFire", Pose::Walk},
                                                              {"StandFire", Pose::Aim},
                                                              {"Death", Pose::Death}}};
}  // namespace

void ClipAnimation::Play(const std::string& clip) {
    if (clip == current_) return;
    current_ = clip;
    if (!pose) return;
    for (const auto& [name, p] : kPoses)
        if (clip == name) pose->setPose(p);
}

}  // namespace game
