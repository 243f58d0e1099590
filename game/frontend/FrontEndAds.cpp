/*
 * Passes ad requests on to the shared AdsManager instance, or logs and gives up when there is
 * none.
 */
#include "game/frontend/FrontEndAds.h"

#include "engine/core/Engine.h"
#include "game/ads/AdsManager.h"

namespace game {

void FrontEndAds::showVistaAd(engine::Engine& engine) {
    if (!AdsManager::instance) {
        engine.log().info("ads: no ad manager; Vista video skipped");
        return;
    }
    AdsManager::instance->ShowVistaAd();
}

bool FrontEndAds::showRewardedVideo(engine::Engine& engine) {
    if (!AdsManager::instance) {
        engine.log().info("ads: no ad manager; rewarded video not asked for");
        return false;
    }
    AdsManager::instance->ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
    // True means only that the request was passed on, not that a video was shown or a reward
    // earned.
    return true;
}

}  // namespace game
