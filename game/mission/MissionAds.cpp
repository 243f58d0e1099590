#include "game/mission/MissionAds.h"

#include "engine/core/Engine.h"

namespace game::missionAds {

// The ad mediation manager is not in the game yet: until it is, every call is idle.
void showAlternateAd(engine::Engine& /*engine*/) {}
void chartboostInterstitial(engine::Engine& /*engine*/) {}
bool showRewardedVideo(engine::Engine& /*engine*/) { return false; }

}  // namespace game::missionAds
