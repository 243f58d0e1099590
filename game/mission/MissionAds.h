#pragma once

namespace engine {
class Engine;
}

namespace game {

// The mission's calls into the ad mediation manager. Each does nothing when the manager is
// not there (a missing manager leaves the feature idle).
namespace missionAds {

// The manager's alternate interstitial.
void showAlternateAd(engine::Engine& engine);
// Chartboost's interstitial at its default location when one is cached; otherwise asks
// Chartboost to cache one there.
void chartboostInterstitial(engine::Engine& engine);
// A rewarded video by priority from AdMob. Returns whether the manager took the request.
bool showRewardedVideo(engine::Engine& engine);

}  // namespace missionAds
}  // namespace game
