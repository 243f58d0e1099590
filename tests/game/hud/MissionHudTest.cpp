/*
 * Checks the HUD's countdown, health bar and tallies by calling it directly and reading back the
 * widgets it writes. The fixture owns an engine and a MissionHud, and its scene builder fills the
 * HUD's widget pointers with components it creates. Those pointers are set when the scene loads,
 * so SetUp has to load it before a test calls the HUD.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstantsLocal.h"
#include "game/hud/MissionHud.h"
#include "game/mission/TextPulse.h"

namespace game {
namespace {

// The HUD on bare widgets, without a mission.
class MissionHudTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    // Declared after engine and so destroyed before it: the HUD holds raw pointers to widgets that
    // live in the engine's scene.
    MissionHud hud;

    void SetUp() override {
        engine.scenes().add("Hud", 0, [this](engine::Scene& s) {
            engine::Entity& time = s.createEntity("TimeText");
            hud.TimeText = &time.addComponent<engine::Text>();
            hud.TimeTextAnimator = &time.addComponent<TextPulse>();
            hud.playerHealthBar = &s.createEntity("bar").addComponent<engine::Image>();
            hud.killsText = &s.createEntity("kills").addComponent<engine::Text>();
            hud.heliDestroyText = &s.createEntity("helis").addComponent<engine::Text>();
        });
        ASSERT_TRUE(engine.loadSceneNow("Hud"));
    }
};

TEST_F(MissionHudTest, TheCountdownTurnsRedUnderTenSecondsAndBackAfterARevive) {
    float t = hud.countDown(10.5f, 1.0f);
    EXPECT_FLOAT_EQ(t, 9.5f);
    EXPECT_TRUE(hud.timeWarningOn());
    EXPECT_EQ(hud.TimeText->text, "00:10");  // 9.5 rounds up
    // A whole second off 0.2 ends at or below zero, and such a call leaves the text alone.
    t = hud.countDown(0.2f, 1.0f);
    EXPECT_LE(t, 0.0f);
    EXPECT_EQ(hud.TimeText->text, "00:10") << "at zero the text keeps its last value";
    EXPECT_FLOAT_EQ(hud.countDown(t, 1.0f), t) << "time does not run below zero";
    // 130 - 0.5 = 129.5, which rounds up to 130 seconds and shows as 02:10.
    hud.countDown(130.0f, 0.5f);
    EXPECT_FALSE(hud.timeWarningOn());
    EXPECT_EQ(hud.TimeText->text, "02:10");
}

TEST_F(MissionHudTest, TheHealthBarIsEmptyAtFiftyHitPoints) {
    hud.playerHealthBar->fillAmount = 1.0f;
    // The bar eases towards its target a step per call, so thirty calls let it settle.
    for (int i = 0; i < 30; ++i) hud.refreshHealthBar(50.0f, 100.0f);
    EXPECT_NEAR(hud.playerHealthBar->fillAmount, 0.0f, 1e-4f);
    hud.refreshHealthBar(100.0f, 100.0f);
    EXPECT_NEAR(hud.playerHealthBar->fillAmount, 0.5f, 1e-4f) << "it eases halfway";
    hud.refreshHealthBar(40.0f, 40.0f);  // a player who starts below the threshold
    EXPECT_FALSE(std::isnan(hud.playerHealthBar->fillAmount));
}

TEST_F(MissionHudTest, TheKillCounterAddsVictimsAndTheHelicopterCounterShowsTheTarget) {
    GameConstantsLocal state;
    state.enemiesKilledCount = 4;
    state.victomKilledCount = 1;
    state.enemiesToBeKilled = 8;
    state.victomToBeKilled = 1;
    state.helicopterDestroyedCount = 2;
    state.helicoptersToBeDestroyed = 3;
    // Victims count on both sides: 4 + 1 killed of 8 + 1 wanted gives 5/9.
    hud.showTallies(state);
    EXPECT_EQ(hud.killsText->text, "5/9");
    EXPECT_EQ(hud.heliDestroyText->text, "2/3");
}

}  // namespace
}  // namespace game
