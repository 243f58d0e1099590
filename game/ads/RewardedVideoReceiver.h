#pragma once

#include "engine/core/Component.h"

namespace game {

// A screen that pays for watching a rewarded video. It sets `videoCheck`
// just before it asks the ad manager, and hears the answer through these
// three while its scene is the active one. A not-available answer may come
// many times for one request; a screen acts on it only while `videoCheck`
// is set, and clears it.
class RewardedVideoReceiver : public engine::Component {
  public:
    bool videoCheck = false;

    // The video was watched to the end.
    virtual void GiveRewardedVideoReward() = 0;
    // No video could be shown.
    virtual void VideoNotAvailable() = 0;
    // The video was skipped (the mission answers with its failed panel).
    virtual void WatchFullVideo() = 0;
};

}  // namespace game
