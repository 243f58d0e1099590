/*
 * Polls four function keys on each update and passes a press on to the ad manager singleton, doing
 * nothing while there is none.
 */
#include "game/ads/AdDebugKeys.h"

#include "engine/input/Input.h"
#include "game/ads/AdsManager.h"

namespace game {

void AdDebugKeys::update() {
    AdsManager* ads = AdsManager::instance;
    if (!ads) return;
    const engine::Input& in = input();
    if (in.getKeyDown("f7")) ads->ShowAlternateAd();
    if (in.getKeyDown("f8")) ads->ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
    if (in.getKeyDown("f9")) ads->ShowVistaAd();
    if (in.getKeyDown("f10")) {
        // With no banner view yet, F10 takes the show branch.
        if (ads->bannerView && ads->bannerView->visible())
            ads->HideBanner();
        else
            ads->ShowBanner();
    }
}

}  // namespace game
