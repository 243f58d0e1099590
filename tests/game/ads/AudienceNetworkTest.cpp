/*
 * Drives the rewarded-video and native ad components against a scripted ad backend and checks what
 * they log, show and pay out. Both fixtures build a World without the ads manager and spawn the
 * component under test, which starts its first load itself. A test then fills or fails that
 * pending load through the backend, shows the ad, and raises events such as open, complete or
 * close on the slot that is showing. Results are read from the log lines, the journal and the
 * reward value in shared state. A load has to be filled before a show has any effect.
 */
#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdChoices.h"
#include "game/ads/NativeAdTest.h"
#include "game/ads/RewardedVideoAdTest.h"

namespace {

using adtest::World;
using game::AdFormat;
using game::AdNetwork;
using game::RewardedVideoAdTest;
using Journal = std::vector<std::string>;

// The component sits in the persistent scene, so rv stays usable when a test loads Mission or
// another scene. rv does not own it.
struct RewardWorld : World {
    RewardedVideoAdTest* rv = nullptr;
    RewardWorld() : World({.withManager = false}) {
        engine.persistentScene().spawn("RewardedVideoAdTest", [&](engine::Entity& e) {
            rv = &e.addComponent<RewardedVideoAdTest>();
        });
        frames(1);
        // Start-up output is dropped, so a test that compares whole line lists sees only what it
        // caused itself.
        engine.log().clear();
    }
    // The purpose of the video about to play, in this world's shared state.
    std::int32_t& rewardValue() { return game::sharedState(engine).constants.rewardValue; }
    std::shared_ptr<game::AdSlot> loading() {
        return backend->loading(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
    }
    std::shared_ptr<game::AdSlot> showing() {
        return backend->showing(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
    }
    // What the level-over panel does when its video button is pressed.
    void askFromLevelOverPanel() {
        // Must be set before the video opens, because the impression reads this value to choose
        // who is paid; 3 is the value that pays in Mission.
        rewardValue() = 3;
        rv->ShowRewardedVideo();
        // Loading straight after showing makes rewardedVideoAd the new ad, while the one on screen
        // is kept as an earlier ad.
        rv->LoadRewardedVideo();
        rv->isLoaded = false;
    }
};

TEST(RewardedVideoAdTest, OneInstanceSurvivesAndLoadsTheFirstVideoItself) {
    RewardWorld w;
    EXPECT_EQ(RewardedVideoAdTest::instance, w.rv);
    EXPECT_EQ(&w.rv->entity().scene(), &w.engine.persistentScene());
    ASSERT_TRUE(w.loading());
    EXPECT_EQ(w.loading()->unitId(), game::ads::kAudienceRewardedPlacement);

    // The newcomer gets one frame in which to remove its whole entity. The load count staying at 1
    // shows that it asked for no video of its own.
    RewardedVideoAdTest* second = nullptr;
    w.engine.activeScene().spawn(
        "Another", [&](engine::Entity& e) { second = &e.addComponent<RewardedVideoAdTest>(); });
    w.frames(1);
    EXPECT_EQ(RewardedVideoAdTest::instance, w.rv);
    EXPECT_EQ(w.engine.find("Another"), nullptr) << "the newcomer destroys itself";
    EXPECT_EQ(w.lines(), std::vector<std::string>{"RewardedVideoAdTest was destroyed!"});
    EXPECT_EQ(w.backend->loadCount(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo), 1);
}

TEST(RewardedVideoAdTest, ImpressionPaysTheScreenChosenByRewardValue) {
    struct Case {
        const char* scene;
        int rewardValue;
        Journal heard;
        int rewardValueAfter;
    };
    // A payout needs scene and value to match: 2 in LevelsScene or 3 in Mission. For Mission with
    // 3 the journal gets one entry and the value drops to 0, so it cannot be spent again. For
    // Mission with 2 nobody is told and the value stays 2.
    const Case cases[] = {
        {"LevelsScene", 2, {"Levels: level reward"}, 0},
        {"Mission", 3, {"Mission: reward"}, 0},
        {"Mission", 2, {}, 2},
        {"LevelsScene", 3, {}, 3},
        {"Armoury", 3, {}, 3},
        {"Mission", 0, {}, 0},
    };
    for (const Case& c : cases) {
        RewardWorld w;
        w.load(c.scene);
        w.frames(1);
        w.backend->fill(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
        EXPECT_TRUE(w.rv->isLoaded);
        // Drops the load line, so the impression is the one line left to compare at the end.
        w.engine.log().clear();
        w.rewardValue() = c.rewardValue;
        w.rv->ShowRewardedVideo();
        EXPECT_FALSE(w.rv->isLoaded);
        // No complete() or close() follows, yet the matching rows are paid: opening is enough.
        w.showing()->open();
        EXPECT_EQ(w.journal, c.heard) << c.scene << " " << c.rewardValue;
        EXPECT_EQ(w.rewardValue(), c.rewardValueAfter);
        EXPECT_TRUE(w.rv->isADLoaded) << "the reward is paid at the impression";
        EXPECT_EQ(w.lines(), std::vector<std::string>{"RewardedVideo ad logged impression."});
    }
}

TEST(RewardedVideoAdTest, LevelOverPanelFlowLogsEachStepAndDisposesOnlyTheClosedAd) {
    RewardWorld w;
    w.load("Mission");
    // The clock starts stopped so that the check below can tell that the request itself sets it
    // back to 1, before any video event arrives.
    w.engine.time().timeScale = 0.0f;
    w.backend->fill(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
    w.askFromLevelOverPanel();
    EXPECT_EQ(w.engine.time().timeScale, 1.0f);
    EXPECT_EQ(w.rv->earlierAdCount(), 1u) << "the video on screen stays until it closes";
    ASSERT_TRUE(w.loading()) << "the next one is already on its way";
    // One handle is kept for the whole sequence, so these events go to the same slot even though a
    // newer ad is loading.
    auto video = w.showing();
    video->open();
    video->click();
    // Completion adds the validated line but no second payment, since the impression has already
    // paid.
    video->complete();
    video->close();
    EXPECT_EQ(w.rv->earlierAdCount(), 0u);
    EXPECT_TRUE(w.rv->didClose);
    EXPECT_TRUE(w.rv->rewardedVideoAd->isValid()) << "the newer ad is intact";
    w.backend->fill(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
    // Called directly on the newer ad to reach the rejection line. It neither takes back a reward
    // nor adds one, so the journal keeps its single entry.
    w.rv->rewardedVideoAd->onServerRejected();
    EXPECT_EQ(w.journal, Journal{"Mission: reward"});
    EXPECT_EQ(w.lines(), (std::vector<std::string>{
                             "RewardedVideo ad loaded.",
                             "RewardedVideo ad logged impression.",
                             "RewardedVideo ad clicked.",
                             "Rewarded video ad validated by server",
                             "Rewarded video ad did close.",
                             "RewardedVideo ad loaded.",
                             "Rewarded video ad not validated, or no response from server",
                         }));
    EXPECT_FALSE(w.rv->didClose) << "a new load clears it";
}

TEST(RewardedVideoAdTest, NothingLoadedShowsNothingAndLeavesRewardValue) {
    RewardWorld w;
    w.rewardValue() = 0;
    // The first load is still pending, so there is nothing to show and the call logs nothing; the
    // failure raised below is the only line.
    w.rv->ShowRewardedVideo();
    EXPECT_EQ(w.backend->showCount(), 0);
    EXPECT_EQ(w.rewardValue(), 0);
    w.backend->fail(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo, "No fill");
    EXPECT_EQ(w.lines(),
              std::vector<std::string>{"RewardedVideo ad failed to load with error: No fill"});
}

TEST(RewardedVideoAdTest, ActivityDestroyedWithoutCloseLogsTwoLinesAndPaysNoMore) {
    RewardWorld w;
    w.load("Mission");
    w.backend->fill(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
    w.askFromLevelOverPanel();
    auto video = w.showing();
    video->open();
    // didClose is still false at this point, so the component writes its two lines about the lost
    // activity.
    video->destroyWithoutClose();
    EXPECT_EQ(w.journal, Journal{"Mission: reward"}) << "only what the impression paid";
    EXPECT_EQ(w.lines(), (std::vector<std::string>{
                             "RewardedVideo ad loaded.",
                             "RewardedVideo ad logged impression.",
                             "Rewarded video activity destroyed without being closed first.",
                             "Game should resume. User should not get a reward.",
                         }));
}

TEST(RewardedVideoAdTest, ActivityDestroyedAfterACloseSaysNothing) {
    RewardWorld w;
    w.backend->fill(AdNetwork::AudienceNetwork, AdFormat::RewardedVideo);
    w.rv->ShowRewardedVideo();
    // Set by hand in place of a close event, so that the flag alone decides whether the
    // destruction is logged.
    w.rv->didClose = true;
    w.engine.log().clear();
    w.showing()->destroyWithoutClose();
    EXPECT_TRUE(w.lines().empty());
}

// Keeps pointers to the widgets that the tests read back; the entities belong to the active scene,
// not to this struct.
struct NativeWorld : World {
    game::NativeAdTest* native = nullptr;
    engine::Text* status = nullptr;
    engine::Text* caption = nullptr;
    game::AdChoices* choices = nullptr;
    NativeWorld() : World({.withManager = false}) {
        engine.activeScene().spawn("NativeAdPanel", [&](engine::Entity& e) {
            using namespace engine;
            // The widgets are assigned inside the spawn callback because the component writes to
            // them early: status already shows the loading text when the constructor returns, with
            // no frame run.
            Entity& canvas = ui::canvas(e.scene(), "NativeCanvas");
            native = &e.addComponent<game::NativeAdTest>();
            native->status = ui::text(canvas, "status", "", {0.5f, 0.1f}, {0, 0}, {600, 40})
                                 .getComponent<Text>();
            status = native->status;
            native->advertiserName =
                ui::text(canvas, "advertiserName", "", {0.5f, 0.9f}, {0, 0}, {600, 40})
                    .getComponent<Text>();
            native->body =
                ui::text(canvas, "body", "", {0.5f, 0.5f}, {0, 0}, {600, 40}).getComponent<Text>();
            Entity& cta =
                ui::button(canvas, "callToActionButton", "?", {0.5f, 0.3f}, {0, 0}, {300, 60}, {});
            native->callToActionButton = cta.getComponent<Button>();
            // The button's label is a child entity, so the caption is looked up there. It starts
            // as a question mark, which the ad's call to action has to replace.
            caption = cta.getComponentInChildren<Text>(true);
            native->iconImage = &ui::panel(canvas, "iconImage", {0.1f, 0.9f}, {0, 0}, {64, 64});
            Entity& mark = ui::text(canvas, "adChoices", "", {0.9f, 0.9f}, {0, 0}, {100, 30});
            choices = &mark.addComponent<game::AdChoices>();
            choices->label = mark.getComponent<Text>();
            native->adChoices = choices;
        });
    }
};

TEST(NativeAdTest, StatusLinesFollowTheAdFromLoadToClick) {
    NativeWorld w;
    EXPECT_EQ(w.status->text, "Native ad loading...");
    // One fill runs two steps, loaded and then media downloaded. The status text keeps just the
    // later one, so the earlier message can be checked only in the log at the end.
    w.backend->fill(AdNetwork::AudienceNetwork, AdFormat::NativeAd);
    EXPECT_EQ(w.status->text, "Native ad media downloaded");
    EXPECT_EQ(w.native->advertiserName->text, w.native->nativeAd->advertiserName);
    EXPECT_FALSE(w.native->body->text->empty());
    EXPECT_EQ(w.caption->text, w.native->nativeAd->callToAction);
    EXPECT_EQ(w.choices->placementId(), game::ads::kAudienceNativePlacement);
    EXPECT_EQ(w.native->nativeAd->interactiveViewCount(), 2);
    auto ad = w.backend->showing(AdNetwork::AudienceNetwork, AdFormat::NativeAd);
    ASSERT_TRUE(ad) << "its views are registered, so it can log its impression";
    // open() raises the impression, which needs no tap. The click goes through the button itself,
    // so the wiring between button and ad is tested too.
    ad->open();
    w.native->callToActionButton->click();
    EXPECT_EQ(w.status->text, "Native ad clicked.");
    const std::vector<std::string> expected{
        "Native ad ready to load.",   "Native ad loading...",         "Native ad loaded.",
        "Native ad media downloaded", "Native ad logged impression.", "Native ad clicked.",
    };
    EXPECT_EQ(w.lines(), expected);
}

TEST(NativeAdTest, FailureAndCleanUpAreReported) {
    NativeWorld w;
    w.backend->fail(AdNetwork::AudienceNetwork, AdFormat::NativeAd, "No fill");
    EXPECT_EQ(w.status->text, "Native ad failed to load with error: No fill");
    w.native->CleanUp();
    EXPECT_EQ(w.lines().back(), "NativeAdTest was destroyed!");
    // CleanUp() leaves the nativeAd object in place but invalid, which is why it can still be
    // asked here.
    EXPECT_FALSE(w.native->nativeAd->isValid());
    // Enabled again, it loads a new ad.
    w.native->setEnabled(false);
    w.native->setEnabled(true);
    EXPECT_TRUE(w.native->nativeAd->isValid());
    EXPECT_EQ(w.status->text, "Native ad loading...");
}

}  // namespace
