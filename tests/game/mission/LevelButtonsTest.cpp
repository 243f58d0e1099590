/*
 * Presses the end-panel buttons over scripted ad networks and checks which network shows an ad,
 * how the shared turn counter moves, and when a rewarded video may finish a failed level. Next and
 * Replay advance the same counter: 0 shows the Vista video, 1 the AdMob interstitial, 2 the
 * Chartboost interstitial, and then it returns to 0. The rewarded finish is tested apart from that
 * rotation, with its panels and video source set by hand.
 */
#include <gtest/gtest.h>

#include "game/ads/AdSettings.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/RewardedVideoAdTest.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GameOverRewarded.h"
#include "game/mission/GamePlayButtons.h"
#include "tests/game/ads/AdTestWorld.h"

namespace game {
namespace {

using adtest::World;

// The end-panel buttons of a stand-alone level over the scripted ad networks, with the plain
// AdMob component tagged "Admob" and every network filled before each press.
class LevelButtonsTest : public ::testing::Test {
  protected:
    World world;
    GamePlayButtons* buttons = nullptr;

    void SetUp() override {
        world.engine.persistentScene().spawn("AdmobAds", [](engine::Entity& e) {
            e.setTag("Admob");
            e.addComponent<AdmobAds>();
        });
        // Two frames pass before the buttons are created, so the tagged AdMob component is already
        // in the running scene by then.
        world.frames(2);
        // Kept across loads: each press leaves for the level list.
        buttons =
            world.engine.persistentScene()
                .spawn("Buttons", [](engine::Entity& e) { e.addComponent<GamePlayButtons>(); })
                .getComponent<GamePlayButtons>();
    }

    // Returns a reference, so a test can also set whose turn comes next.
    std::int32_t& counter() { return sharedState(world.engine).GamePlayButtonsCounter; }
    int shows(AdNetwork n, AdFormat f) { return world.backend->showCount(n, f); }
    // The last ad is watched and closed, then every network has one ready again.
    void fillEverything() {
        // The open video is finished before the networks are filled again, so no ad from the
        // previous press is still showing at the next one.
        world.backend->watchToEnd(AdNetwork::Vista, AdFormat::Video);
        world.frames(1);
        world.fill(AdNetwork::Admob, AdFormat::Interstitial);
        world.fill(AdNetwork::Chartboost, AdFormat::Interstitial);
        world.fillVista(ads::kVistaVideoPlacement);
        world.frames(1);
    }
};

TEST_F(LevelButtonsTest, NextAndReplayShowTheThreeNetworksInTurn) {
    GamePlayButtons& c = *buttons;
    // Chartboost is asked for its first interstitial by hand; the later rounds of this test go
    // straight to the fill.
    world.clients().chartboost().cacheInterstitial(ads::kChartboostDefaultLocation);
    fillEverything();

    c.NextBtn();
    world.frames(1);
    EXPECT_EQ(shows(AdNetwork::Vista, AdFormat::Video), 1);
    EXPECT_EQ(counter(), 1);

    fillEverything();
    c.ReplayBtn();
    world.frames(1);
    EXPECT_EQ(shows(AdNetwork::Admob, AdFormat::Interstitial), 1);
    EXPECT_EQ(counter(), 2);

    fillEverything();
    c.NextBtn();
    world.frames(1);
    EXPECT_EQ(shows(AdNetwork::Chartboost, AdFormat::Interstitial), 1);
    // The third press takes the counter from 2 back to 0, so the fourth one below must show a
    // Vista video again and raise its count to 2.
    EXPECT_EQ(counter(), 0);

    fillEverything();
    c.ReplayBtn();
    world.frames(1);
    EXPECT_EQ(shows(AdNetwork::Vista, AdFormat::Video), 2);
    EXPECT_EQ(world.engine.scenes().activeName(), "LevelsScene");
}

TEST_F(LevelButtonsTest, ChartboostsTurnWithNothingCachedAsksForOne) {
    GamePlayButtons& c = *buttons;
    // Starts at Chartboost's turn without filling any network, so there is nothing to show.
    counter() = 2;
    const int before = world.clients().chartboost().cacheCalls();
    c.NextBtn();
    EXPECT_EQ(world.clients().chartboost().cacheCalls(), before + 1);
    EXPECT_EQ(shows(AdNetwork::Chartboost, AdFormat::Interstitial), 0);
    // The turn is used up even though no ad appeared; the next press would begin again with Vista.
    EXPECT_EQ(counter(), 0);
}

TEST_F(LevelButtonsTest, FinishingByVideoWithoutAWatchedVideoOnlySaysThereIsNone) {
    engine::Scene& s = world.engine.activeScene();
    auto& reward = *s.spawn("Reward", [](engine::Entity& e) {
                         e.addComponent<GameOverRewarded>();
                     }).getComponent<GameOverRewarded>();
    reward.noAdsPanel = &s.createEntity("noAdsPanel");
    reward.levelFail = &s.createEntity("levelFail");
    reward.levelComplete = &s.createEntity("levelComplete");
    reward.noAdsPanel->setActive(false);
    reward.levelComplete->setActive(false);
    RewardedVideoAdTest videos;  // nothing loaded, nothing watched
    // The component keeps a plain pointer to this local object, so its video calls must be made
    // before the test returns.
    reward.videos = &videos;

    reward.ShowRewardedLevel();
    EXPECT_TRUE(reward.noAdsPanel->activeSelf());
    EXPECT_EQ(sharedState(world.engine).constants.rewardValue, 0);
    // The notice is dismissed first, so the next check proves that GiveRewardLevel raises it again
    // by itself.
    reward.DisableNoAds();
    reward.GiveRewardLevel();
    EXPECT_TRUE(reward.noAdsPanel->activeSelf());
    EXPECT_TRUE(reward.levelFail->activeSelf()) << "the failed panel stays";
    EXPECT_FALSE(reward.levelComplete->activeSelf());

    // Setting the flag by hand plays the part of a watched video. GiveRewardLevel swaps the panels
    // and clears the flag, so a second level would need another video.
    videos.isADLoaded = true;
    reward.GiveRewardLevel();
    EXPECT_FALSE(reward.levelFail->activeSelf());
    EXPECT_TRUE(reward.levelComplete->activeSelf());
    EXPECT_FALSE(videos.isADLoaded) << "one watched video finishes one level";
}

}  // namespace
}  // namespace game
