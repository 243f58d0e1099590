/*
 * Checks how AdsManager picks a rewarded video from AdMob or Vista and reports the outcome to the
 * screen of the active scene. A request starts with ask() on a screen, or with a direct call where
 * the scene has none. The manager then shows a ready ad, waits frame by frame for Vista, or
 * reports that nothing is available. Slot events are raised by hand or through watchToEnd(), and
 * outcomes come back as journal entries. Filling a network before the request gives an immediate
 * show; filling it afterwards exercises the wait.
 */
#include <gtest/gtest.h>

#include "AdTestWorld.h"

namespace {

using adtest::World;
using game::AdFormat;
using game::AdNetwork;
using game::AdsManager;
using Journal = std::vector<std::string>;

TEST(RewardedVideoFlow, AdmobVideoPaysOnceEvenWhenTheRewardIsRaisedTwice) {
    World w;
    auto& mission = w.screen("Mission");
    w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
    w.engine.log().clear();
    mission.ask(w.ads());
    auto video = w.backend->showing(AdNetwork::Admob, AdFormat::RewardedVideo);
    ASSERT_TRUE(video);
    video->open();
    video->start();
    video->complete();
    // Raises the reward again for the same video: it is logged a second time but neither pays nor
    // asks for another load.
    video->complete();
    video->close();
    EXPECT_EQ(w.journal, Journal{"Mission: reward"});
    EXPECT_EQ(w.lines(), (std::vector<std::string>{
                             "HandleRewardBasedVideoOpened event received",
                             "HandleRewardBasedVideoStarted event received",
                             "HandleRewardBasedVideoRewarded event received for 10 coins",
                             "HandleRewardBasedVideoRewarded event received for 10 coins",
                             "HandleRewardBasedVideoClosed event received",
                         }));
    // A new video is asked for after the paying reward and after the close: one load results.
    EXPECT_TRUE(w.backend->loading(AdNetwork::Admob, AdFormat::RewardedVideo));
    // One load from start-up, one after the paying reward and one after the close make 3. A fourth
    // would mean that the repeated reward had asked for one too.
    EXPECT_EQ(w.ads().rewardBasedVideo->loadCalls(), 3);
}

// The pay-once rule holds per video and not for the whole session, so two rounds give two entries.
TEST(RewardedVideoFlow, EachOpenedVideoPaysAgain) {
    World w;
    auto& armoury = w.screen("Mission");
    for (int i = 0; i < 2; ++i) {
        w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
        armoury.ask(w.ads());
        w.backend->watchToEnd(AdNetwork::Admob, AdFormat::RewardedVideo);
    }
    EXPECT_EQ(w.journal, (Journal{"Mission: reward", "Mission: reward"}));
    EXPECT_TRUE(w.ads().check);
}

TEST(RewardedVideoFlow, AVideoClosedBeforeItsRewardPaysNothingAndReloads) {
    World w;
    w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
    w.screen("Mission").ask(w.ads());
    auto video = w.backend->showing(AdNetwork::Admob, AdFormat::RewardedVideo);
    video->open();
    // Closing without complete() sends the screen no message at all, unlike a skipped Vista video.
    // The next load still starts, so a later request can find an AdMob video.
    video->close();
    EXPECT_TRUE(w.journal.empty());
    EXPECT_TRUE(w.backend->loading(AdNetwork::Admob, AdFormat::RewardedVideo));
}

TEST(RewardedVideoFlow, AFailedAdmobLoadIsLoggedAndAskedForAgain) {
    World w;
    w.engine.log().clear();
    w.backend->fail(AdNetwork::Admob, AdFormat::RewardedVideo, "No fill");
    EXPECT_EQ(w.lines(), std::vector<std::string>{
                             "HandleRewardBasedVideoFailedToLoad event received with message: "
                             "No fill"});
    // The replacement load is already pending although no frame has run since the failure.
    EXPECT_TRUE(w.backend->loading(AdNetwork::Admob, AdFormat::RewardedVideo));
    w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
    w.ads().HandleOnAdFailedToLoad("Timeout");
    EXPECT_EQ(w.lines().back(), "Rewarded video ad failed to load: Timeout");
    // Index 0 is the failure from the start of the test, so the loaded line from the fill sits at
    // 1.
    EXPECT_EQ(w.lines()[1], "HandleRewardBasedVideoLoaded event received");
    w.ads().rewardBasedVideo->slot()->leaveApplication();
    EXPECT_EQ(w.lines().back(), "HandleRewardBasedVideoLeftApplication event received");
}

TEST(RewardedVideoFlow, WithoutAdmobTheVistaVideoIsShownAndItsResultRouted) {
    struct Case {
        game::vista::ShowResult result;
        const char* line;
        engine::Log::Level level;
        Journal heard;
    };
    using R = game::vista::ShowResult;
    // A skip is told to the screen as an outcome of its own, while a failed show is logged as an
    // error and the screen hears nothing.
    const Case cases[] = {
        {R::Finished,
         "The ad was successfully shown.",
         engine::Log::Level::Info,
         {"Mission: reward"}},
        {R::Skipped,
         "The ad was skipped before reaching the end.",
         engine::Log::Level::Info,
         {"Mission: skipped"}},
        {R::Failed, "The ad failed to be shown.", engine::Log::Level::Error, {}},
    };
    for (const Case& c : cases) {
        World w;
        w.fillVista("rewardedVideo");
        // Start-up has already loaded AdMob, so the check below compares against this count and
        // not against zero.
        const int admobLoads = w.ads().rewardBasedVideo->loadCalls();
        w.screen("Mission").ask(w.ads());
        auto video = w.backend->showing(AdNetwork::Vista, AdFormat::RewardedVideo);
        ASSERT_TRUE(video) << "shown inside the call";
        EXPECT_EQ(w.ads().rewardBasedVideo->loadCalls(), admobLoads + 1)
            << "and a new AdMob load in the same call";
        video->open();
        // The result is not passed in; the slot events produce it. Complete then close gives
        // Finished, close alone gives Skipped, and failShow() gives Failed.
        switch (c.result) {
            case R::Finished:
                video->complete();
                video->close();
                break;
            case R::Skipped:
                video->close();
                break;
            case R::Failed:
                video->failShow();
                break;
        }
        EXPECT_EQ(w.journal, c.heard);
        ASSERT_FALSE(w.engine.log().entries().empty());
        EXPECT_EQ(w.engine.log().entries().back().text, c.line);
        EXPECT_EQ(w.engine.log().entries().back().level, c.level);
    }
}

TEST(RewardedVideoFlow, NothingLoadedIsNotAvailableAtOnceAndVisibleOncePerRequest) {
    World w;
    auto& mission = w.screen("Mission");
    mission.ask(w.ads());
    EXPECT_EQ(w.journal, Journal{"Mission: not available"}) << "inside the call";
    // The screen is told again in each of these frames but writes one journal entry per request,
    // so repeated reports show up in notAvailableCalls and not in the journal.
    w.frames(10);
    EXPECT_EQ(w.journal, Journal{"Mission: not available"});
    EXPECT_GE(mission.notAvailableCalls, 10) << "the wait keeps reporting every frame";

    // A second tap while the first still waits: heard at once again, no second wait.
    mission.ask(w.ads());
    EXPECT_EQ(w.journal, (Journal{"Mission: not available", "Mission: not available"}));
    EXPECT_TRUE(w.ads().waitingForVistaRewardedVideo());

    // When a Vista video turns up at last, one is shown, not one per tap.
    w.fillVista("rewardedVideo");
    // One frame is enough to show the video; the second gives a stray extra wait the chance to
    // show another.
    w.frames(2);
    EXPECT_EQ(w.backend->showCount(AdNetwork::Vista, AdFormat::RewardedVideo), 1);
    EXPECT_EQ(w.backend->showingCount(), 1);
    EXPECT_FALSE(w.ads().waitingForVistaRewardedVideo());
}

TEST(RewardedVideoFlow, TheVistaWaitCountsFramesSoAPausedMissionStillGetsItsVideo) {
    World w;
    // With the scale at 0, a wait measured in scaled time would never end. Here five frames pass,
    // the video is filled, and one more frame shows it.
    w.engine.time().timeScale = 0.0f;
    w.screen("Mission").ask(w.ads());
    w.frames(5);
    w.fillVista("rewardedVideo");
    w.frames(1);
    auto video = w.backend->showing(AdNetwork::Vista, AdFormat::RewardedVideo);
    ASSERT_TRUE(video);
    video->complete();
    video->close();
    EXPECT_EQ(w.journal, (Journal{"Mission: not available", "Mission: reward"}));
}

TEST(RewardedVideoFlow, OutcomesGoToTheScreenOfTheActiveSceneOnly) {
    World w;
    w.screen("Mission").ask(w.ads());
    // The player leaves for the armoury while the Vista wait goes on.
    w.load("Armoury");
    // This screen never called ask(), so its videoCheck is set by hand before the running wait
    // reports to it in the next frame.
    w.screen("Armoury").videoCheck = true;
    w.frames(1);
    w.fillVista("rewardedVideo");
    w.frames(1);
    w.backend->watchToEnd(AdNetwork::Vista, AdFormat::RewardedVideo);
    // Mission hears the refusal inside its call, Armoury hears one a frame later, and the reward
    // goes to Armoury as well. The screen is chosen when the outcome arrives, not when the video
    // was requested.
    EXPECT_EQ(w.journal,
              (Journal{"Mission: not available", "Armoury: not available", "Armoury: reward"}));

    // A scene without a receiver drops the outcome.
    w.load("MainMenu");
    w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
    // Called on the manager itself, as MainMenu has no screen to ask from. The video still plays
    // to its end, and the journal stays at 3 entries.
    w.ads().ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
    w.backend->watchToEnd(AdNetwork::Admob, AdFormat::RewardedVideo);
    EXPECT_EQ(w.journal.size(), 3u);
}

TEST(RewardedVideoFlow, AReceiverThatSurvivesSceneLoadsIsNotTheActiveScreen) {
    World w;
    // This receiver could write to the journal, but it lives in the persistent scene, so an
    // outcome for the active MainMenu scene must not reach it.
    w.engine.persistentScene().spawn(
        "Kept", [&](engine::Entity& e) { e.addComponent<adtest::Screen>(w.journal); });
    w.load("MainMenu");
    w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
    w.ads().ShowRewardedVideoOnPriority(AdsManager::Priority::Admob);
    w.backend->watchToEnd(AdNetwork::Admob, AdFormat::RewardedVideo);
    EXPECT_TRUE(w.journal.empty());
}

TEST(RewardedVideoFlow, VistaPriorityWithOnlyTheSkippablePlacementReadyWaitsForTheRewardedOne) {
    World w;
    auto& mission = w.screen("Mission");
    // A ready skippable placement sends the request down the Vista path but is not shown itself:
    // the manager waits for rewardedVideo, and the show count for Video stays 0.
    w.fillVista("video");
    mission.ask(w.ads(), AdsManager::Priority::Vista);
    // The first report comes inside the call, so it is counted apart from the frames: 1 at once
    // plus 4 frames gives 5.
    const int atOnce = mission.notAvailableCalls;
    EXPECT_EQ(atOnce, 1);
    w.frames(4);
    EXPECT_EQ(mission.notAvailableCalls, atOnce + 4) << "once a frame";
    w.fillVista("rewardedVideo");
    w.frames(1);
    EXPECT_EQ(w.backend->showCount(AdNetwork::Vista, AdFormat::RewardedVideo), 1);
    EXPECT_EQ(w.backend->showCount(AdNetwork::Vista, AdFormat::Video), 0);
}

TEST(RewardedVideoFlow, VistaPriorityWithoutTheSkippablePlacementGoesToAdmob) {
    World w;
    auto& mission = w.screen("Mission");
    w.fill(AdNetwork::Admob, AdFormat::RewardedVideo);
    // The skippable placement is not filled, so the request falls through to the ready AdMob
    // video.
    mission.ask(w.ads(), AdsManager::Priority::Vista);
    EXPECT_EQ(w.backend->showCount(AdNetwork::Admob, AdFormat::RewardedVideo), 1);
}

TEST(RewardedVideoFlow, VistaPriorityWithNothingReadyIsNotAvailableAndReloadsAdmob) {
    World empty;
    auto& m2 = empty.screen("Mission");
    const int loads = empty.ads().rewardBasedVideo->loadCalls();
    // With neither network ready, Vista priority gives up at once: one report, one new AdMob load
    // and no wait. A request made without naming a priority would go on waiting for Vista.
    m2.ask(empty.ads(), AdsManager::Priority::Vista);
    EXPECT_EQ(empty.journal, Journal{"Mission: not available"});
    EXPECT_EQ(empty.ads().rewardBasedVideo->loadCalls(), loads + 1);
    EXPECT_FALSE(empty.ads().waitingForVistaRewardedVideo());
}

TEST(RewardedVideoFlow, AnUnknownPriorityDoesNothing) {
    World w;
    auto& mission = w.screen("Mission");
    // The value 2 matches neither priority, so nothing is shown and the screen does not even get a
    // not-available report.
    mission.ask(w.ads(), static_cast<AdsManager::Priority>(2));
    EXPECT_EQ(mission.notAvailableCalls, 0);
    EXPECT_EQ(w.backend->showCount(), 0);
}

}  // namespace
