/*
 * Runs the AdmobAds component against the scripted backend, with no ad manager in the world. At
 * its start the component asks for a banner and an interstitial; the tests then fill those loads,
 * call the component's methods, and read the backend's show and load counts and the debug log. An
 * interstitial must be filled before it can be shown, and each ShowInterstitial call also starts
 * the next load.
 */
#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "game/ads/AdmobAds.h"

namespace {

using adtest::World;
using game::AdFormat;
using game::AdNetwork;

// The ads pointer hides the ads() method of World, which would have no manager to return here.
struct AdmobWorld : World {
    game::AdmobAds* ads = nullptr;
    AdmobWorld() : World({.withManager = false}) {
        engine.activeScene().spawn("Admob", [&](engine::Entity& e) {
            e.setTag("Admob");
            ads = &e.addComponent<game::AdmobAds>();
        });
        // One frame lets the spawned component start up and send its requests before a test looks
        // at them.
        frames(1);
    }
};

TEST(AdmobAds, RequestsItsBannerAndInterstitialWithTheFixedTestDevice) {
    AdmobWorld w;
    // It was spawned in the active scene, so it must have moved itself to the persistent one,
    // where a scene change does not destroy it.
    EXPECT_EQ(&w.ads->entity().scene(), &w.engine.persistentScene());
    EXPECT_EQ(w.engine.findWithTag("Admob"), &w.ads->entity());
    EXPECT_EQ(w.clients().admob().initializeCalls(), 0) << "it leaves AdMob's set-up to others";
    ASSERT_TRUE(w.ads->bannerView && w.ads->interstitial);
    EXPECT_EQ(w.ads->bannerView->unitId(), w.ads->androidBanner);
    EXPECT_EQ(w.ads->interstitial->unitId(), w.ads->androidInterstitial);
    EXPECT_EQ(w.ads->interstitial->lastRequest(),
              game::AdRequest::standard("0123456789ABCDEF0123456789ABCDEF"));
    w.fill(AdNetwork::Admob, AdFormat::Banner);
    w.fill(AdNetwork::Admob, AdFormat::Interstitial);
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"HandleAdLoaded event received.",
                                                   "HandleInterstitialLoaded event received."}));
}

TEST(AdmobAds, EveryShowStartsAFreshLoadAndShowsOnlyWhatHasLoaded) {
    AdmobWorld w;
    auto* b = w.backend;
    w.fill(AdNetwork::Admob, AdFormat::Interstitial);
    EXPECT_TRUE(w.ads->IsInterstitialAvailable());
    w.ads->ShowInterstitial();
    EXPECT_EQ(b->showCount(AdNetwork::Admob, AdFormat::Interstitial), 1);
    // One load from the start and one from the show: 2. The new load is not filled, so no
    // interstitial is available afterwards.
    EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::Interstitial), 2);
    EXPECT_FALSE(w.ads->IsInterstitialAvailable());

    w.ads->ShowInterstitial();
    EXPECT_EQ(b->showCount(AdNetwork::Admob, AdFormat::Interstitial), 1)
        << "the new one had not loaded yet";
    EXPECT_EQ(w.lines().back(), "Interstitial is not ready yet.");
    EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::Interstitial), 3);

    // The ad on screen outlives its replacement requests and still reports its close.
    auto shown = b->showing(AdNetwork::Admob, AdFormat::Interstitial);
    ASSERT_TRUE(shown);
    shown->close();
    EXPECT_EQ(w.lines().back(), "HandleInterstitialClosed event received");

    // Filled twice, as more than one request has gone out since the last fill; the results are not
    // checked, only that the newest ad can be shown.
    w.fill(AdNetwork::Admob, AdFormat::Interstitial);
    w.fill(AdNetwork::Admob, AdFormat::Interstitial);
    w.ads->ShowInterstitial();
    EXPECT_EQ(b->showCount(AdNetwork::Admob, AdFormat::Interstitial), 2);
}

TEST(AdmobAds, TheClosingHandlersLogButAreNotSubscribed) {
    AdmobWorld w;
    // The handlers are called directly, since no ad event leads to them.
    w.ads->HandleAdClosing();
    w.ads->HandleInterstitialClosing();
    EXPECT_EQ(w.lines(), (std::vector<std::string>{"HandleAdClosing event received",
                                                   "HandleInterstitialClosing event received"}));
}

}  // namespace
