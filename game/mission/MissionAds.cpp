#include "game/mission/MissionAds.h"

#include "game/ads/AdsManager.h"
#include "game/ads/MissionInterstitialRotation.h"

namespace game::missionAds {

void showAlternateAd() {
    if (AdsManager::instance) AdsManager::instance->ShowAlternateAd();
}

void rotateInterstitial(std::int32_t& counter) {
    // The manager does not hand out its Chartboost client yet, so Chartboost's turn is idle.
    rotateMissionInterstitial(counter, AdsManager::instance, nullptr);
}

bool showRewardedVideo() {
    if (!AdsManager::instance) return false;
    AdsManager::instance->ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
    return true;
}

}  // namespace game::missionAds
