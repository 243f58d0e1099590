#include "game/ads/AdNetworks.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSetup.h"
#include "game/ads/ScriptedAdBackend.h"
#include "game/armoury/GarageFixture.h"

// The armoury's free cash through the real ad manager: it finds the armoury as the screen of
// the active scene and answers through its receivers.
namespace game {
namespace {

class GarageAdsTest : public testing::GarageFixture {
  protected:
    ScriptedAdBackend* backend = nullptr;

    GarageAdsTest() {
        auto b = std::make_unique<ScriptedAdBackend>();
        backend = b.get();
        installAds(engine, std::move(b));
    }
};

TEST_F(GarageAdsTest, NoVideoAnywhereShowsTheNoticeOnce) {
    openArmoury(1, 40);
    click("OnClickWatchVideoFreeCoins");
    EXPECT_EQ(status(), "Video Not Available.");
    EXPECT_FALSE(garage().videoCheck);
    EXPECT_EQ(stored("CurrentCash"), 40);
}

TEST_F(GarageAdsTest, AnAdMobVideoWatchedToTheEndPaysOneHundred) {
    openArmoury(1, 40);
    ASSERT_TRUE(backend->fill(AdNetwork::Admob, AdFormat::RewardedVideo));
    engine.frame(kFrame);
    click("OnClickWatchVideoFreeCoins");
    backend->watchToEnd(AdNetwork::Admob, AdFormat::RewardedVideo);
    run(0.1);
    EXPECT_EQ(stored("CurrentCash"), 140);
    EXPECT_EQ(status(), "Reward Given.");
}

TEST_F(GarageAdsTest, BackAsksForTheVistaVideo) {
    openArmoury(1);
    ASSERT_NE(AdsManager::instance, nullptr);
    ASSERT_FALSE(AdsManager::instance->waitingForVistaVideo());
    click("OnClickBack");
    EXPECT_EQ(sceneName(), scenes::kLevelSelectName);
    // Nothing is filled yet, so the manager waits to show it.
    EXPECT_TRUE(AdsManager::instance->waitingForVistaVideo());
}

}  // namespace
}  // namespace game
