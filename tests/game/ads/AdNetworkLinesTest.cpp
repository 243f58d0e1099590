/*
 * Takes one ad through its whole life on each of four networks and checks the log lines that the
 * network's client writes. The scripted backend stands in for the network: a case's load function
 * asks for the ad, the test makes the backend fill it, the case's show function puts it on screen,
 * and the test opens and closes it there. A last test makes a load fail and looks for the reason
 * in the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/ads/AdRequest.h"
#include "tests/game/ads/AdTestWorld.h"

namespace {

using adtest::World;
using game::AdFormat;
using game::AdNetwork;

// One ad of one network, asked for, filled, shown and closed through that network's client.
struct NetworkCase {
    const char* name;
    AdNetwork network;
    AdFormat format;
    const char* label;  // how its lines begin
    // Asks for the ad; keeps what must live on in `keep`.
    std::function<void(World&, std::shared_ptr<void>& keep)> load;
    std::function<void(World&, std::shared_ptr<void>& keep)> show;
};

// gtest prints a failing case through this, so the report gives its name and not the bytes of its
// std::function members.
void PrintTo(const NetworkCase& c, std::ostream* os) {
    *os << c.name;
}

class AdNetworkLines : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(AdNetworkLines, LoadShowAndCloseEachWriteALine) {
    const NetworkCase& c = GetParam();
    // The ad manager is left out because it sends requests of its own at start-up, whose lines
    // would mix with the ones checked.
    World w({.withManager = false});
    std::shared_ptr<void> keep;
    c.load(w, keep);
    // fill returns true only if a load was waiting, so this also proves that the case's load
    // function reached the backend.
    ASSERT_TRUE(w.backend->fill(c.network, c.format));
    c.show(w, keep);
    auto shown = w.backend->showing(c.network, c.format);
    ASSERT_TRUE(shown);
    shown->open();
    shown->close();

    std::vector<std::string> mine;
    // rfind with position 0 tests for a prefix: it keeps this ad's lines and drops those of other
    // ads, such as the other placement that Vista loads at the same time.
    for (const auto& l : w.networkLines())
        if (l.rfind(c.label, 0) == 0) mine.push_back(l);
    const std::string at = std::string(c.label) + ": ";
    // Some clients ask for the next ad as soon as one closes.
    ASSERT_GE(mine.size(), 4u);
    // Only the first four lines are compared, in order; a fifth, from a client that loads again
    // after the close, is allowed.
    EXPECT_EQ(
        std::vector<std::string>(mine.begin(), mine.begin() + 4),
        (std::vector<std::string>{at + "loading", at + "loaded", at + "showing", at + "closed"}));
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdNetworkLines,
    ::testing::Values(
        NetworkCase{"AdmobInterstitial", AdNetwork::Admob, AdFormat::Interstitial,
                    "AdMob interstitial unit-i",
                    [](World& w, std::shared_ptr<void>& keep) {
                        // A shared_ptr made with the ad's real type keeps the right deleter when
                        // it is later stored as shared_ptr<void>.
                        auto ad = std::shared_ptr<game::admob::InterstitialAd>(
                            w.clients().admob().createInterstitial("unit-i"));
                        ad->loadAd(game::AdRequest{});
                        // The ad would be destroyed at the end of this lambda if keep did not hold
                        // it until it is shown and closed.
                        keep = ad;
                    },
                    [](World&, std::shared_ptr<void>& keep) {
                        // A void pointer carries no type, so the cast must name the same class
                        // that the load function stored.
                        static_cast<game::admob::InterstitialAd*>(keep.get())->show();
                    }},
        NetworkCase{
            "VistaVideo", AdNetwork::Vista, AdFormat::Video, "Vista Ads video video",
            [](World& w, std::shared_ptr<void>&) { w.clients().vista().initialize("game", true); },
            [](World& w, std::shared_ptr<void>&) {
                // Vista has no load call of its own here: initialize has already started the
                // loads, and showing goes through the placement's name.
                w.clients().vista().getPlacementContent("video")->show();
            }},
        NetworkCase{"ChartboostInterstitial", AdNetwork::Chartboost, AdFormat::Interstitial,
                    "Chartboost interstitial Default",
                    [](World& w, std::shared_ptr<void>&) {
                        // Chartboost finds its ad by location name, so the same string must be
                        // used to cache and to show, and there is no object to keep.
                        w.clients().chartboost().cacheInterstitial("Default");
                    },
                    [](World& w, std::shared_ptr<void>&) {
                        w.clients().chartboost().showInterstitial("Default");
                    }},
        NetworkCase{"AudienceNetworkRewardedVideo", AdNetwork::AudienceNetwork,
                    AdFormat::RewardedVideo, "Audience Network rewarded video unit-r",
                    [](World& w, std::shared_ptr<void>& keep) {
                        auto ad = std::shared_ptr<game::audience::RewardedVideoAd>(
                            w.clients().audience().createRewardedVideoAd("unit-r"));
                        ad->loadAd();
                        keep = ad;
                    },
                    [](World&, std::shared_ptr<void>& keep) {
                        static_cast<game::audience::RewardedVideoAd*>(keep.get())->show();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdNetworkLines, AFailedLoadSaysWhy) {
    World w({.withManager = false});
    w.clients().chartboost().cacheInterstitial("Default");
    w.backend->fail(AdNetwork::Chartboost, AdFormat::Interstitial, "No fill");
    // The whole list is compared, so a retry after the failure would show up as an extra line.
    EXPECT_EQ(w.networkLines(), (std::vector<std::string>{
                                    "Chartboost interstitial Default: loading",
                                    "Chartboost interstitial Default: failed to load: No fill"}));
}

}  // namespace
