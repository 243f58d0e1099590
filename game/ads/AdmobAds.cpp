/*
 * Holds one current banner and one current interstitial and logs their events. Both are requested
 * when the scene starts. A request moves the current ad to a list of earlier ones, creates a new
 * ad, subscribes the handlers and then starts the load; without ad clients it does nothing. The
 * handlers only write log lines and drive no other step.
 */
#include "game/ads/AdmobAds.h"

#include "engine/core/Engine.h"
#include "game/ads/AdHandlerLines.h"
#include "game/ads/AdNetworks.h"

namespace game {

// A failed lookup is not remembered, so the next request tries again.
AdClients* AdmobAds::clients() {
    if (!clients_) clients_ = AdNetworks::clientsOf(engine());
    return clients_.get();
}

void AdmobAds::onCreated() {
    engine().dontDestroyOnLoad(entity());
}

void AdmobAds::onSceneStarted() {
    RequestBanner();
    RequestInterstitial();
}

// Destroying an ad detaches its slot and silences it, so a replaced ad is kept while it loads or
// shows and its remaining events still reach the log. One that has loaded but is not showing
// counts as idle and is dropped.
void AdmobAds::pruneEarlier() {
    auto idle = [](const auto& ad) {
        const auto& s = *ad->slot();
        return !s.isLoading() && !s.isShowing();
    };
    std::erase_if(earlierBanners_, idle);
    std::erase_if(earlierInterstitials_, idle);
}

void AdmobAds::RequestBanner() {
    AdClients* c = clients();
    if (!c) return;
    // Runs before the current ad is moved, so an ad replaced now stays at least until the next
    // request.
    pruneEarlier();
    if (bannerView) earlierBanners_.push_back(std::move(bannerView));
    bannerView =
        c->admob().createBanner(androidBanner, admob::AdSize::SmartBanner, admob::AdPosition::Top);
    auto& b = *bannerView;
    // Subscribed before loadAd(), so even a load that ended at once would be heard.
    b.onAdLoaded.subscribe([this] { HandleAdLoaded(); });
    b.onAdFailedToLoad.subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); });
    b.onAdOpening.subscribe([this] { HandleAdOpened(); });
    b.onAdClosed.subscribe([this] { HandleAdClosed(); });
    b.onAdLeavingApplication.subscribe([this] { HandleAdLeftApplication(); });
    b.loadAd(request());
}

void AdmobAds::RequestInterstitial() {
    AdClients* c = clients();
    if (!c) return;
    pruneEarlier();
    if (interstitial) earlierInterstitials_.push_back(std::move(interstitial));
    interstitial = c->admob().createInterstitial(androidInterstitial);
    auto& i = *interstitial;
    i.onAdLoaded.subscribe([this] { HandleInterstitialLoaded(); });
    i.onAdFailedToLoad.subscribe(
        [this](const std::string& m) { HandleInterstitialFailedToLoad(m); });
    i.onAdOpening.subscribe([this] { HandleInterstitialOpened(); });
    i.onAdClosed.subscribe([this] { HandleInterstitialClosed(); });
    i.onAdLeavingApplication.subscribe([this] { HandleInterstitialLeftApplication(); });
    i.loadAd(request());
}

// False before the first request, while loading, after a failed load and once the ad is showing.
bool AdmobAds::IsInterstitialAvailable() const {
    return interstitial && interstitial->isLoaded();
}

void AdmobAds::ShowInterstitial() {
    if (IsInterstitialAvailable())
        interstitial->show();
    else
        log().info(adHandlerLine(AdHandler::InterstitialNotReady, AdLogger::LegacyAdmob));
    // Must follow show(), because it replaces `interstitial`; asked first, show() would reach an
    // ad that has not loaded. It also runs when nothing was ready: with ad A still loading, two
    // calls leave A and B in the earlier list and C as the current ad.
    RequestInterstitial();
}

void AdmobAds::ShowBanner() {
    if (bannerView) bannerView->show();
}

void AdmobAds::HandleAdLoaded() {
    log().info(adHandlerLine(AdHandler::AdLoaded, AdLogger::LegacyAdmob));
}
// The logged name differs from the method's: "no fill" gives "HandleFailedToReceiveAd event
// received with message: no fill".
void AdmobAds::HandleAdFailedToLoad(const std::string& message) {
    log().info(adHandlerLine(AdHandler::AdFailedToLoad, AdLogger::LegacyAdmob, message));
}
void AdmobAds::HandleAdOpened() {
    log().info(adHandlerLine(AdHandler::AdOpened, AdLogger::LegacyAdmob));
}
void AdmobAds::HandleAdClosing() {
    log().info(adHandlerLine(AdHandler::AdClosing, AdLogger::LegacyAdmob));
}
void AdmobAds::HandleAdClosed() {
    log().info(adHandlerLine(AdHandler::AdClosed, AdLogger::LegacyAdmob));
}
void AdmobAds::HandleAdLeftApplication() {
    log().info(adHandlerLine(AdHandler::AdLeftApplication, AdLogger::LegacyAdmob));
}

void AdmobAds::HandleInterstitialLoaded() {
    log().info(adHandlerLine(AdHandler::InterstitialLoaded, AdLogger::LegacyAdmob));
}
void AdmobAds::HandleInterstitialFailedToLoad(const std::string& message) {
    log().info(adHandlerLine(AdHandler::InterstitialFailedToLoad, AdLogger::LegacyAdmob, message));
}
void AdmobAds::HandleInterstitialOpened() {
    log().info(adHandlerLine(AdHandler::InterstitialOpened, AdLogger::LegacyAdmob));
}
void AdmobAds::HandleInterstitialClosing() {
    log().info(adHandlerLine(AdHandler::InterstitialClosing, AdLogger::LegacyAdmob));
}
// Also runs when the ad could not be shown, as the client reports that as a close, so this line
// can appear without an opened line before it.
void AdmobAds::HandleInterstitialClosed() {
    log().info(adHandlerLine(AdHandler::InterstitialClosed, AdLogger::LegacyAdmob));
}
void AdmobAds::HandleInterstitialLeftApplication() {
    log().info(adHandlerLine(AdHandler::InterstitialLeftApplication, AdLogger::LegacyAdmob));
}

}  // namespace game
