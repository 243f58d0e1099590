#pragma once

#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

// The mission's calls into the ad mediation manager. Each does nothing when the manager is
// not there (a missing manager leaves the feature idle).
namespace missionAds {

// The manager's alternate interstitial.
void showAlternateAd();
// The restart and next-level interstitials, taking turns on `counter`.
void rotateInterstitial(std::int32_t& counter);
// A rewarded video by priority from AdMob. Returns whether a manager took the request.
bool showRewardedVideo();

}  // namespace missionAds
}  // namespace game
