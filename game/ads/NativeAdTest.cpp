/*
 * Loads one native ad at a time and copies its texts into the panel's labels, skipping those that
 * are not set. Enabling the component starts a load, and the ad's callbacks drive the status line
 * from there. Destroying the component disposes of the ad.
 */
#include "game/ads/NativeAdTest.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdChoices.h"
#include "game/ads/AdNetworks.h"

namespace game {

namespace {
void setText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}
}  // namespace

AdClients* NativeAdTest::clients() {
    // Looked up on first use and then kept; as long as the lookup yields null, each call tries
    // again.
    if (!clients_) clients_ = AdNetworks::clientsOf(engine());
    return clients_.get();
}

void NativeAdTest::setStatus(const std::string& line) {
    setText(status, line);
    log().info(line);
}

void NativeAdTest::onCreated() {
    setStatus("Native ad ready to load.");
}

void NativeAdTest::onEnabled() {
    LoadAd();
}

void NativeAdTest::onDestroyed() {
    CleanUp();
}

void NativeAdTest::LoadAd() {
    AdClients* c = clients();
    if (!c) return;
    // Switching the panel on again lands here with the earlier ad still held, so it is disposed
    // before its replacement frees it.
    if (nativeAd) nativeAd->dispose();
    nativeAd = c->audience().createNativeAd(nativeId);
    nativeAd->registerForAdEvents(&entity());
    nativeAd->onLoaded = [this] { loaded(); };
    nativeAd->onMediaDownloaded = [this] { setStatus("Native ad media downloaded"); };
    nativeAd->onFailedToLoad = [this](const std::string& error) {
        setStatus("Native ad failed to load with error: " + error);
    };
    nativeAd->onImpression = [this] { setStatus("Native ad logged impression."); };
    nativeAd->onClicked = [this] { setStatus("Native ad clicked."); };
    nativeAd->loadAd();
    setStatus("Native ad loading...");
}

void NativeAdTest::loaded() {
    // Reached only through onLoaded, which LoadAd wires after setting nativeAd, so the pointer is
    // set here.
    audience::NativeAd& ad = *nativeAd;
    ad.registerInteractiveViews(
        mediaView, callToActionButton ? &callToActionButton->entity() : nullptr, iconImage);
    setStatus("Native ad loaded.");
    if (adChoices) adChoices->setAd(ad);
    setText(advertiserName, ad.advertiserName);
    setText(socialContext, ad.socialContext);
    setText(body, ad.body);
    setText(sponsored, ad.sponsoredLabel);
    if (callToActionButton)
        if (auto* caption = callToActionButton->entity().getComponentInChildren<engine::Text>(true))
            caption->text = ad.callToAction;
}

void NativeAdTest::CleanUp() {
    // The pointer stays set after disposal and onDestroyed calls this again, hence the isValid
    // check before disposing.
    if (nativeAd && nativeAd->isValid()) nativeAd->dispose();
    log().info("NativeAdTest was destroyed!");
}

void NativeAdTest::NextScene() {
    scenes().load("NativeBannerAdScene");
}

}  // namespace game
