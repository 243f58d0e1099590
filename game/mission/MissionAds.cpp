/*
 * Passes the mission's ad requests on to the ads manager, looking it up anew on each call.
 */
#include "game/mission/MissionAds.h"

#include "game/ads/AdsManager.h"
#include "game/ads/MissionInterstitialRotation.h"

namespace game::missionAds {

void showAlternateAd() {
    if (AdsManager::instance) AdsManager::instance->ShowAlternateAd();
}

void rotateInterstitial(std::int32_t& counter) {
    AdsManager* manager = AdsManager::instance;
    // Called even without a manager, with null for both pointers, so the rotation itself handles
    // that case.
    rotateMissionInterstitial(counter, manager, manager ? manager->chartboost() : nullptr);
}

bool showRewardedVideo() {
    if (!AdsManager::instance) return false;
    AdsManager::instance->ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
    return true;
}

}  // namespace game::missionAds
