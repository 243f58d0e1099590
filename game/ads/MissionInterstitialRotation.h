#pragma once

#include <cstdint>

namespace game {

class AdsManager;
class ChartboostClient;

// The mission's end-of-mission interstitials (restart, next level), turn
// about between the ad manager's alternate ad and Chartboost. The mission
// keeps `counter` (its static Counter, 0 at launch) and passes it in.
// 0: the manager's ShowAlternateAd, then 1. 1: Chartboost's cached
// interstitial at the default location, or a request to cache one, then 0.
// Any other value: nothing. A missing manager or client leaves its turn idle.
void rotateMissionInterstitial(std::int32_t& counter, AdsManager* manager,
                               ChartboostClient* chartboost);

}  // namespace game
