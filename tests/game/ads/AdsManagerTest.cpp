/*
 * Checks the ad manager: the ids it picks, the requests it sends at start-up, how it shows
 * banners, interstitials and videos, and how it takes turns between networks. Most tests build a
 * World, whose constructor runs a frame, so the start-up requests are already waiting in the
 * scripted backend when the test begins. From there a test fills or fails a load, calls the
 * manager, and reads the backend's counts, the log or the journal of the screens.
 * AdsManager::instance is shared by the whole process, so each World must clear it when it goes.
 */
#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "game/ads/AdSettings.h"
#include "game/ads/MissionInterstitialRotation.h"

namespace {

using adtest::World;
using adtest::WorldOptions;
using game::AdFormat;
using game::AdNetwork;
using game::AdsManager;
namespace ads = game::ads;

TEST(AdsManager, CreationWritesTheTestIdsAndPicksTheTestDevice) {
    struct Case {
        AdsManager::TestingDevice device;
        const char* id;
    };
    // The last case casts a number that is none of the three devices named above it, so it tests
    // the fallback id.
    const Case cases[] = {
        {AdsManager::TestingDevice::galaxyE7, ads::kTestDeviceGalaxyE7},
        {AdsManager::TestingDevice::J7, ads::kTestDeviceJ7},
        {AdsManager::TestingDevice::galaxyTabA, ads::kTestDeviceGalaxyTabA},
        {static_cast<AdsManager::TestingDevice>(7), "0123456789ABCDEF0123456789ABCDEF"},
    };
    for (const Case& c : cases) {
        World w({.device = c.device});
        AdsManager& m = w.ads();
        EXPECT_EQ(m.deviceID, c.id);
        EXPECT_EQ(m.androidAdmobTestAppId, "ca-app-pub-3940256099942544~3347511713");
        EXPECT_EQ(m.androidAdmobTestBanner, "ca-app-pub-3940256099942544/6300978111");
        EXPECT_EQ(m.androidAdmobTestInterstitial, "ca-app-pub-3940256099942544/1033173712");
        EXPECT_EQ(m.androidAdmobTestRewarded, "ca-app-pub-3940256099942544/5224354917");
        EXPECT_FALSE(m.iosAdmobTestAppId.empty());
        EXPECT_FALSE(m.iosAdmobTestRewarded.empty());
        // The test ids are written whatever the mode is; this world runs in live mode, so having
        // them does not mean they are used.
        EXPECT_FALSE(m.isTestMode);
        EXPECT_EQ(&m.entity().scene(), &w.engine.persistentScene());
    }
}

TEST(AdsManager, IdsHaveTheNetworksForms) {
    // "ca-app-pub-" is 11 characters and the publisher number 16, so the separator sits at index
    // 27; with 10 more digits the length is 38. An app id has '~' there.
    auto appId = [](const std::string& s) {
        return s.size() == 38 && s.rfind("ca-app-pub-", 0) == 0 && s[27] == '~';
    };
    // An ad unit id has the same length and prefix, but '/' as its separator, so swapping the two
    // kinds of id in the settings fails here.
    auto unitId = [](const std::string& s) {
        return s.size() == 38 && s.rfind("ca-app-pub-", 0) == 0 && s[27] == '/';
    };
    for (const char* id : {ads::kAndroidAdmobAppId, ads::kAndroidAdmobTestAppId,
                           ads::kIosAdmobAppId, ads::kIosAdmobTestAppId})
        EXPECT_TRUE(appId(id)) << id;
    for (const char* id :
         {ads::kAndroidAdmobBanner, ads::kAndroidAdmobInterstitial, ads::kAndroidAdmobRewarded,
          ads::kAndroidAdmobTestBanner, ads::kAndroidAdmobTestInterstitial,
          ads::kAndroidAdmobTestRewarded, ads::kIosAdmobBanner, ads::kIosAdmobInterstitial,
          ads::kIosAdmobRewarded, ads::kIosAdmobTestBanner, ads::kIosAdmobTestInterstitial,
          ads::kIosAdmobTestRewarded})
        EXPECT_TRUE(unitId(id)) << id;
    for (const char* id : {ads::kTestDeviceGalaxyE7, ads::kTestDeviceJ7, ads::kTestDeviceGalaxyTabA,
                           ads::kTestDevicePlaceholder}) {
        // Test device ids have the form of an MD5 hash: 32 hex digits, in capitals here.
        const std::string s = id;
        EXPECT_EQ(s.size(), 32u);
        EXPECT_EQ(s.find_first_not_of("0123456789ABCDEF"), std::string::npos) << s;
    }
    for (const char* id : {ads::kAudienceRewardedPlacement, ads::kAudienceNativePlacement}) {
        const std::string s = id;
        // These placements are two runs of digits joined by an underscore, so the underscore may
        // be neither the first character nor the last.
        const auto bar = s.find('_');
        ASSERT_NE(bar, std::string::npos);
        EXPECT_EQ(s.find_first_not_of("0123456789_"), std::string::npos);
        EXPECT_GT(bar, 0u);
        EXPECT_LT(bar, s.size() - 1);
    }
}

// Runs the same start-up in live and in test mode: the AdMob ids change with the mode, while the
// targeting, the test devices and the Vista set-up stay the same.
TEST(AdsManager, StartUpInitialisesAdmobAndSendsTheFourRequests) {
    struct Case {
        AdsManager::Mode mode;
        const char* appId;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    const Case cases[] = {
        {AdsManager::Mode::Live, ads::kAndroidAdmobAppId, ads::kAndroidAdmobBanner,
         ads::kAndroidAdmobInterstitial, ads::kAndroidAdmobRewarded},
        {AdsManager::Mode::Test, ads::kAndroidAdmobTestAppId, ads::kAndroidAdmobTestBanner,
         ads::kAndroidAdmobTestInterstitial, ads::kAndroidAdmobTestRewarded},
    };
    for (const Case& c : cases) {
        World w({.mode = c.mode, .device = AdsManager::TestingDevice::J7});
        AdsManager& m = w.ads();
        auto& admob = w.clients().admob();
        EXPECT_EQ(admob.appId(), c.appId);
        EXPECT_EQ(admob.initializeCalls(), 1);
        ASSERT_TRUE(m.bannerView);
        EXPECT_EQ(m.bannerView->unitId(), c.banner);
        EXPECT_EQ(m.bannerView->position(), game::admob::AdPosition::Top);
        EXPECT_EQ(m.bannerView->size(), game::admob::AdSize::SmartBanner);
        ASSERT_TRUE(m.interstitial);
        EXPECT_EQ(m.interstitial->unitId(), c.interstitial);

        // The standard request, with the test devices in live mode too.
        for (const game::AdRequest* r :
             {&m.bannerView->lastRequest(), &m.interstitial->lastRequest()}) {
            // The chosen device's id comes after the simulator's, and the vectors are compared in
            // order.
            EXPECT_EQ(r->testDevices, (std::vector<std::string>{"SIMULATOR", ads::kTestDeviceJ7}));
            EXPECT_EQ(r->keywords, std::vector<std::string>{"game"});
            EXPECT_EQ(r->gender, game::AdRequest::Gender::Male);
            EXPECT_EQ(r->birthday, (game::AdRequest::Date{1985, 1, 1}));
            EXPECT_EQ(r->tagForChildDirectedTreatment, false);
            EXPECT_EQ(r->extras, (std::map<std::string, std::string>{{"color_bg", "5K68SV"}}));
        }
        // The rewarded video goes out with a plain request.
        EXPECT_EQ(m.rewardBasedVideo, &admob.rewardBasedVideo());
        EXPECT_EQ(m.rewardBasedVideo->lastRequest(), game::AdRequest{});
        // The unit id is read from the waiting load, which shows what was asked for and not merely
        // what was configured.
        ASSERT_TRUE(w.backend->loading(AdNetwork::Admob, AdFormat::RewardedVideo));
        EXPECT_EQ(w.backend->loading(AdNetwork::Admob, AdFormat::RewardedVideo)->unitId(),
                  c.rewarded);
        EXPECT_EQ(m.isTestMode, c.mode == AdsManager::Mode::Test);

        auto& vista = w.clients().vista();
        EXPECT_TRUE(vista.isInitialized());
        EXPECT_EQ(vista.gameId(), ads::kAndroidVistaId);
        // Vista's own test mode stays off even when the manager runs in test mode.
        EXPECT_FALSE(vista.testMode());
        EXPECT_TRUE(w.backend->loading(AdNetwork::Vista, AdFormat::Video));
        EXPECT_TRUE(w.backend->loading(AdNetwork::Vista, AdFormat::RewardedVideo));
    }
}

TEST(AdsManager, AFailingStartUpRequestDoesNotStopTheOthers) {
    // In turn, one start-up request throws. The rewarded video is not among the broken ones
    // because it is the one that must still go out after each failure.
    for (AdFormat broken : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Video}) {
        World w({.throwOnLoad = broken});
        auto* b = w.backend;
        // A load that throws is not counted, so the broken format stands at 0 and the others at 1.
        EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::Banner),
                  broken == AdFormat::Banner ? 0 : 1);
        EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::Interstitial),
                  broken == AdFormat::Interstitial ? 0 : 1);
        EXPECT_EQ(b->loadCount(AdNetwork::Vista, AdFormat::Video),
                  broken == AdFormat::Video ? 0 : 1);
        EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::RewardedVideo), 1)
            << "the last still runs";
    }
}

TEST(AdsManager, BannerAndInterstitialEventsWriteTheirLogLines) {
    World w;
    auto& m = w.ads();
    w.fill(AdNetwork::Admob, AdFormat::Banner);
    // Opening, closing and leaving are raised on the banner's slot, as the network would do while
    // the banner is on screen.
    m.bannerView->slot()->open();
    m.bannerView->slot()->close();
    m.bannerView->slot()->leaveApplication();
    // The first banner load has been filled, so a new request is needed before there is one to
    // fail.
    m.RequestBanner();
    w.backend->fail(AdNetwork::Admob, AdFormat::Banner, "No fill");

    w.fill(AdNetwork::Admob, AdFormat::Interstitial);
    m.ShowInterstitial();
    auto shown = w.backend->showing(AdNetwork::Admob, AdFormat::Interstitial);
    ASSERT_TRUE(shown);
    shown->open();
    shown->leaveApplication();
    shown->close();
    // The earlier interstitial has been shown and closed without a reload, so this request gives
    // the failure something to act on.
    m.RequestInterstitial();
    w.backend->fail(AdNetwork::Admob, AdFormat::Interstitial, "Network error");

    // The whole list is compared in order, so a handler subscribed twice would fail here too.
    EXPECT_EQ(w.lines(), (std::vector<std::string>{
                             "HandleAdLoaded event received",
                             "HandleAdOpened event received",
                             "HandleAdClosed event received",
                             "HandleAdLeftApplication event received",
                             "HandleFailedToReceiveAd event received with message: No fill",
                             "HandleInterstitialLoaded event received",
                             "HandleInterstitialOpened event received",
                             "HandleInterstitialLeftApplication event received",
                             "HandleInterstitialClosed event received",
                             "HandleInterstitialFailedToLoad event received with message: "
                             "Network error",
                         }));
}

TEST(AdsManager, ShowInterstitialShowsOnlyALoadedOneAndOtherwiseReloads) {
    World w;
    auto& m = w.ads();
    auto* b = w.backend;
    // The start-up load has not been filled yet, so this call shows nothing and sends load number
    // 2.
    m.ShowInterstitial();
    EXPECT_EQ(b->showCount(), 0) << "nothing loaded yet: nothing shown";
    EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::Interstitial), 2) << "a new load instead";
    EXPECT_EQ(b->fill(AdNetwork::Admob, AdFormat::Interstitial), true);

    m.ShowInterstitial();
    // Once the ad is filled, the call shows it and starts no load, so the load count stays at 2.
    EXPECT_EQ(b->showCount(AdNetwork::Admob, AdFormat::Interstitial), 1);
    b->showing(AdNetwork::Admob, AdFormat::Interstitial)->close();
    EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::Interstitial), 2)
        << "closing only logs; nothing reloads";

    // The loaded ad has been used up, so this call only asks again: shows stay at 1 and loads
    // reach 3.
    m.ShowInterstitial();
    EXPECT_EQ(b->showCount(AdNetwork::Admob, AdFormat::Interstitial), 1);
    EXPECT_EQ(b->loadCount(AdNetwork::Admob, AdFormat::Interstitial), 3);
}

TEST(AdsManager, DestroyedBannerIgnoresShowAndHideUntilTheNextRequest) {
    World w;
    auto& m = w.ads();
    w.fill(AdNetwork::Admob, AdFormat::Banner);
    m.HideBanner();
    EXPECT_FALSE(m.bannerView->visible());
    m.ShowBanner();
    EXPECT_TRUE(m.bannerView->visible());
    // The view object stays in place after this and can still be asked questions; it only stops
    // reacting to show and hide.
    m.DesroyBanner();
    m.ShowBanner();
    EXPECT_FALSE(m.bannerView->visible());
    EXPECT_TRUE(m.bannerView->destroyed());
    // A new request gives a banner that is not destroyed, so ShowBanner and HideBanner work again.
    m.RequestBanner();
    EXPECT_FALSE(m.bannerView->destroyed());
}

// Which network a call turned to: AdMob shows its interstitial or, with
// none loaded, asks for one; Vista shows its video; Chartboost shows or caches.
struct Turns {
    // Held by reference, so the world must outlive this object.
    World& w;
    int admob = 0, vista = 0, chartboost = 0;
    // Gives a count that only grows when the network is turned to. AdMob adds loads to shows,
    // because a turn with no ad loaded shows nothing and only asks for one.
    int total(AdNetwork n) const {
        auto* b = w.backend;
        auto& cb = w.clients().chartboost();
        switch (n) {
            case AdNetwork::Admob:
                return b->showCount(n, AdFormat::Interstitial) +
                       b->loadCount(n, AdFormat::Interstitial);
            case AdNetwork::Vista:
                return b->showCount(n, AdFormat::Video);
            default:
                return cb.showCalls() + cb.cacheCalls();
        }
    }
    // The first call takes the start-up loads into the counts and fills them, so they are not
    // mistaken for a turn and the first real turn finds ads ready.
    explicit Turns(World& world) : w(world) { next(); }
    // Names the network whose count has moved since the last call. If two had moved, both names
    // would be joined, as in "admobvista", and the expected order would not match.
    std::string next() {
        std::string who;
        for (auto [n, name] :
             {std::pair{AdNetwork::Admob, "admob"}, std::pair{AdNetwork::Vista, "vista"},
              std::pair{AdNetwork::Chartboost, "chartboost"}}) {
            // A reference, so that the assignment below updates the member and not a copy.
            int& last = n == AdNetwork::Admob ? admob : n == AdNetwork::Vista ? vista : chartboost;
            if (total(n) != last) who += name;
            // The count is stored before the loops below close and fill ads.
            last = total(n);
        }
        // Whatever went on screen is closed again, and every load fills.
        for (auto [n, f] : {std::pair{AdNetwork::Admob, AdFormat::Interstitial},
                            std::pair{AdNetwork::Vista, AdFormat::Video},
                            std::pair{AdNetwork::Chartboost, AdFormat::Interstitial}}) {
            while (auto s = w.backend->showing(n, f)) s->close();
            // The body is empty because the condition does the work: fill returns false once no
            // load is waiting.
            while (w.backend->fill(n, f)) {
            }
        }
        return who.empty() ? "nothing" : who;
    }
};

TEST(AdsManager, ShowAlternateAdStartsWithAdmobAndTakesTurnsWithVista) {
    World w;
    Turns turns(w);
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        w.ads().ShowAlternateAd();
        order.push_back(turns.next());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"admob", "vista", "admob", "vista", "admob"}));
    // Nothing reloads a shown interstitial, so every other AdMob turn only asks for a new one.
    EXPECT_EQ(w.backend->showCount(AdNetwork::Admob, AdFormat::Interstitial), 2);
    // Of the five turns, the second and the fourth are Vista's, and both find a video loaded.
    EXPECT_EQ(w.backend->showCount(AdNetwork::Vista, AdFormat::Video), 2);
}

TEST(AdsManager, MissionRotationTakesTurnsWithChartboost) {
    World w;
    ASSERT_EQ(w.ads().chartboost(), &w.clients().chartboost());
    auto& chartboost = *w.ads().chartboost();
    // The caller owns this counter and the rotation changes it through the reference: at 0 it is
    // the manager's turn, at 1 Chartboost's.
    std::int32_t counter = 0;
    Turns turns(w);
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        game::rotateMissionInterstitial(counter, &w.ads(), &chartboost);
        order.push_back(turns.next());
    }
    // Every second turn is Chartboost's. The turns between go through the manager's own
    // alternation, so AdMob and Vista each come up once in four.
    EXPECT_EQ(order, (std::vector<std::string>{"admob", "chartboost", "vista", "chartboost",
                                               "admob", "chartboost"}));
    // Chartboost keeps nothing cached after a showing here: its turns cache, show, cache.
    EXPECT_EQ(chartboost.cacheCalls(), 2);
    EXPECT_EQ(chartboost.showCalls(), 1);
}

TEST(AdsManager, MissionRotationAsksChartboostToCacheWhenItHasNothing) {
    World w;
    auto& chartboost = w.clients().chartboost();
    // Starting at 1 goes straight to Chartboost, where nothing has been cached: the call caches
    // instead of showing, and still passes the turn back by setting 0.
    std::int32_t counter = 1;
    game::rotateMissionInterstitial(counter, &w.ads(), &chartboost);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(chartboost.showCalls(), 0);
    EXPECT_EQ(chartboost.cacheCalls(), 1);
    EXPECT_TRUE(w.backend->loading(AdNetwork::Chartboost, AdFormat::Interstitial));
    // 5 is neither of the two turns, so it must be left as it is and not reset.
    counter = 5;
    game::rotateMissionInterstitial(counter, &w.ads(), &chartboost);
    EXPECT_EQ(counter, 5) << "any other value does nothing";
    // The manager counts its own AdMob and Vista turns separately, and none has been taken here.
    EXPECT_EQ(w.ads().counter, 0);
}

TEST(AdsManager, ShowVistaAdShowsOnceReadyInWhateverSceneIsActiveThen) {
    World w;
    w.ads().ShowVistaAd();
    // The wait must outlive this change of scene, which it can because the manager lives in the
    // persistent scene.
    w.load("MainMenu");
    // 30 frames are half a second, long enough for the wait to look and find no video loaded.
    w.frames(30);
    EXPECT_EQ(w.backend->showCount(), 0);
    w.fillVista("video");
    // 16 frames at 1/60 s are about 0.267 s, just over one interval.
    w.frames(16);  // it looks again every 0.25 s
    EXPECT_EQ(w.backend->showCount(AdNetwork::Vista, AdFormat::Video), 1);
    EXPECT_FALSE(w.ads().waitingForVistaVideo());
}

TEST(AdsManager, ManyShowVistaAdCallsShowOneVideo) {
    World w;
    // The calls come 3 frames apart, so the later ones arrive while the first is still waiting;
    // they must join that wait and not each start another.
    for (int i = 0; i < 5; ++i) {
        w.ads().ShowVistaAd();
        w.frames(3);
    }
    w.fillVista("video");
    // 60 frames are one second, about four intervals, so a second wait left over would have had
    // time to show its video.
    w.frames(60);
    EXPECT_EQ(w.backend->showCount(AdNetwork::Vista, AdFormat::Video), 1);
    EXPECT_FALSE(w.ads().waitingForVistaVideo());
}

TEST(AdsManager, TimeScaleZeroHoldsTheVistaVideoBackUntilPlayResumes) {
    World w;
    w.ads().ShowVistaAd();
    // The wait runs on scaled time, so at 0 it stops counting. The 120 frames below would
    // otherwise be eight intervals, with the video already loaded.
    w.engine.time().timeScale = 0.0f;
    w.fillVista("video");
    w.frames(120);
    EXPECT_EQ(w.backend->showCount(), 0);
    w.engine.time().timeScale = 1.0f;
    // The wait was kept, not dropped: one more interval of running time is enough to show the
    // video without another call.
    w.frames(16);
    EXPECT_EQ(w.backend->showCount(AdNetwork::Vista, AdFormat::Video), 1);
}

TEST(AdsManager, ShowChartboostDoesNothing) {
    World w;
    w.backend->fill(AdNetwork::Chartboost, AdFormat::Interstitial);
    w.ads().ShowChartboost();
    EXPECT_EQ(w.backend->showCount(), 0);
    // The client's own count stays at 0 as well, so the call does not even reach Chartboost.
    EXPECT_EQ(w.clients().chartboost().showCalls(), 0);
}

TEST(AdsManager, ASecondManagerStandsDownAndTheRewardIsPaidOnce) {
    World w;
    AdsManager* first = &w.ads();
    AdsManager* second = nullptr;
    w.engine.activeScene().spawn(
        "AdsManager2", [&](engine::Entity& e) { second = &e.addComponent<AdsManager>(); });
    // The second manager has stood down by the time spawn returns, before any frame could let it
    // start.
    EXPECT_TRUE(second->standingDown());
    EXPECT_EQ(AdsManager::instance, first);
    w.frames(1);
    EXPECT_EQ(AdsManager::instance, first);
    // Checked after a frame, when a second manager that had not stood down would have set up AdMob
    // again.
    EXPECT_EQ(w.clients().admob().initializeCalls(), 1);

    w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
    w.screen("Mission").ask(w.ads());
    w.backend->watchToEnd(AdNetwork::Admob, AdFormat::RewardedVideo);
    // Had both managers subscribed to the reward, the screen would have been paid twice and the
    // journal would hold two lines.
    EXPECT_EQ(w.journal, std::vector<std::string>{"Mission: reward"});
}

TEST(AdsManager, InstanceIsClearedWhenTheManagerGoes) {
    {
        // The inner scope destroys the world, and the manager with it, before the last check. A
        // pointer left behind would be dangling for the next test.
        World w;
        EXPECT_NE(AdsManager::instance, nullptr);
    }
    EXPECT_EQ(AdsManager::instance, nullptr);
}

TEST(AdsManager, WithoutAdNetworksEverythingStaysIdleAndScreensStillHearBack) {
    // The engine is set up by hand because a World adds the ad networks whatever its options are.
    engine::Engine e;
    std::vector<std::string> journal;
    e.scenes().add("Mission", 5, [&](engine::Scene& s) {
        s.createEntity("Mission").addComponent<adtest::Screen>(journal);
        s.createEntity("AdsManager").addComponent<AdsManager>();
    });
    e.loadSceneNow("Mission");
    e.frame(adtest::kFrame);
    auto& m = *AdsManager::instance;
    // None of these calls may crash without clients, and none leaves a line in the journal.
    m.ShowInterstitial();
    m.ShowAlternateAd();
    m.ShowVistaAd();
    m.ShowBanner();
    // ask marks the screen's request as pending before it calls the manager, so the "not
    // available" answer is written down; the screen must hear it even though there is no network
    // to ask.
    e.find("Mission")->getComponent<adtest::Screen>()->ask(m);
    EXPECT_EQ(journal, std::vector<std::string>{"Mission: not available"});
}

}  // namespace
