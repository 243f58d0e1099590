#pragma once

#include "engine/core/Component.h"

namespace game {

// A screen of the stand-alone levels that finishes or unlocks a level once
// the second rewarded video path reports a watched video (the levels list,
// the level-over reward panel).
class RewardLevelReceiver : public engine::Component {
  public:
    virtual void GiveRewardLevel() = 0;
};

}  // namespace game
