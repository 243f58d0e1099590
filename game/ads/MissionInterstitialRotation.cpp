/*
 * Alternates two ad sources by flipping the caller's counter between 0 and 1, whether or not an ad
 * appears.
 */
#include "game/ads/MissionInterstitialRotation.h"

#include "game/ads/AdSettings.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ChartboostClient.h"

namespace game {

void rotateMissionInterstitial(std::int32_t& counter, AdsManager* manager,
                               ChartboostClient* chartboost) {
    if (counter == 0) {
        if (manager) manager->ShowAlternateAd();
        counter = 1;
    } else if (counter == 1) {
        if (chartboost) {
            if (chartboost->hasInterstitial(ads::kChartboostDefaultLocation))
                chartboost->showInterstitial(ads::kChartboostDefaultLocation);
            else
                chartboost->cacheInterstitial(ads::kChartboostDefaultLocation);
        }
        // The turn passes even after a mere cache request: starting from 0, one made on the second
        // call can be shown on the fourth at the earliest.
        counter = 0;
    }
}

}  // namespace game
