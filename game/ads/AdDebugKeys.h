#pragma once

#include "engine/core/Component.h"

namespace game {

// Debug keys that ask the ad manager for each kind of ad, so the ads can be
// tried from any screen: F7 the alternate interstitial, F8 a rewarded video,
// F9 the Vista Ads video, F10 shows or hides the banner.
class AdDebugKeys : public engine::Component {
  public:
    void update() override;
};

}  // namespace game
