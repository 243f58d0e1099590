/*
 * Presses the mission's buttons, mostly by calling their handlers, and checks what they leave
 * behind: panels, time scale, chosen gun, level, mode and scene. After start the game is frozen on
 * the objective panel, so tests that need a running mission confirm the objective first. Scene
 * changes are read only after a frame has been stepped. The revive cases push input events
 * instead, because the moment of the press decides whether it counts.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/MouseEvents.h"
#include "tests/game/mission/MissionFixture.h"

namespace game::testing {
namespace {

using Mode = GameConstantsLocal::Mode;

// Both buttons flip one shared counter between 0 and 1. A value outside that pair, such as 7, is
// left as it is by a restart instead of being pulled back into the cycle.
TEST_F(MissionTest, InterstitialRotationIsSharedByRestartAndNextLevel) {
    start(Mode::Day, 1);
    EXPECT_EQ(shared.Counter, 0);
    gp->OnClickRestart();
    EXPECT_EQ(shared.Counter, 1);
    gp->OnClickNextLevel();
    EXPECT_EQ(shared.Counter, 0);
    gp->OnClickRestart();
    EXPECT_EQ(shared.Counter, 1);
    shared.Counter = 7;
    gp->OnClickRestart();
    EXPECT_EQ(shared.Counter, 7);
}

TEST_F(MissionTest, KnifeTwiceReturnsToTheChosenGun) {
    start(Mode::Day, 1);
    confirmObjective();
    gp->OnClickGunButton(2);
    gp->OnClickKnifeButton();
    EXPECT_TRUE(gp->knifeEnable);
    EXPECT_FALSE(shown(gp->changeGunButton));
    // The button shows what the next press leads to, so it carries the gun while the knife is out.
    EXPECT_EQ(gp->knifeBTN->picture, gp->gunSprite);
    gp->OnClickKnifeButton();
    // The kit records weapon numbers, not button numbers: gun button 2 selects weapon 4, and the
    // knife is weapon 1. The second knife press has to return to 4, the gun chosen last.
    EXPECT_EQ(kit.selected, (std::vector<int>{4, 1, 4}));
    EXPECT_TRUE(shown(gp->changeGunButton));
    EXPECT_EQ(gp->knifeBTN->picture, gp->knifeSprite);
}

TEST_F(MissionTest, GunChooserMarksTheGunInHandAndFreezes) {
    start(Mode::Day, 1);
    confirmObjective();
    gp->selectedWeaponIndex = 1;
    gp->OnClickGunButton();
    engine::Entity* buttons = gp->selectGunPanel->child(0);
    // The mark is the third child of a gun's button, and only the one at selectedWeaponIndex may
    // be active.
    for (size_t i = 0; i < guns.size(); ++i)
        EXPECT_EQ(buttons->child(i)->child(2)->activeSelf(), i == 1) << i;
    EXPECT_TRUE(shown(gp->selectGunPanel));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    gp->OnClickGunSelectionBack();
    // The time scale and the kit's pause flag are separate, so going back has to release both.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(kit.paused);
}

TEST_F(MissionTest, NextLevelRaisesTheLevelAndOpensTheModeSelect) {
    engine.scenes().add("ModeSelect", 2, [](engine::Scene&) {});
    start(Mode::Night, 5);
    gp->OnClickNextLevel();
    frames(1);
    EXPECT_EQ(state.LevelNo, 6);
    EXPECT_EQ(engine.scenes().activePosition(), 2);
    // The mission was still frozen on its objective panel, so the handler has to restore the scale
    // or the next scene would open frozen.
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(MissionTest, ModeButtonSelectsTheModeAndOpensTheLevelSelect) {
    engine.scenes().add("LevelSelect", 3, [](engine::Scene&) {});
    start(Mode::Airstrike, 15);
    // The button passes the mode as a number, and 2 selects Night whatever was played before.
    gp->OnClickModeButton(2);
    frames(1);
    EXPECT_EQ(state.SelectedMode, Mode::Night);
    EXPECT_EQ(engine.scenes().activePosition(), 3);
}

TEST_F(MissionTest, PauseAndResume) {
    start(Mode::Day, 1);
    confirmObjective();
    gp->OnClickPause();
    EXPECT_TRUE(shown(gp->pausePanel));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    const float t = gp->timeCount;
    seconds(2.0f);
    EXPECT_FLOAT_EQ(gp->timeCount, t);
    gp->OnClickResume();
    EXPECT_FALSE(shown(gp->pausePanel));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

TEST_F(MissionTest, RestartReloadsTheMissionBehindTheLoadingBar) {
    start(Mode::Day, 2);
    confirmObjective();
    gp->OnClickRestart();
    frames(1);
    // After one frame the loading panel may still be up or the reload may be done, so either is
    // accepted; ten more frames have to finish it.
    EXPECT_TRUE(engine.find("UiCanvas/loadingPanel") != nullptr ||
                engine.scenes().activeName() == "Mission");
    frames(10);
    EXPECT_EQ(engine.scenes().activeName(), "Mission");
    // The reload builds a new GamePlay, so it is looked up again instead of using gp.
    GamePlay* fresh = GamePlay::find(engine);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isEnd);
    EXPECT_EQ(engine.time().timeScale, 0.0f);  // frozen on the objective panel again
}

// The revive offer comes up as the player is shot down, often with the trigger still being
// pulled or the jump key struck: a press that lands in its first moments was meant for the
// game and must not start the video, whatever button is under the pointer or in focus. A
// deliberate press does, and so does a script's click.
enum class PressBy { Mouse, ReturnKey, Script };
struct EarlyPressCase {
    const char* name;
    float secondsShown;  // how long the offer has been up when the press comes
    PressBy by;
    bool watches;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of raw bytes.
void PrintTo(const EarlyPressCase& c, std::ostream* os) {
    *os << c.name;
}

class ReviveOfferPress : public MissionTest,
                         public ::testing::WithParamInterface<EarlyPressCase> {};

TEST_P(ReviveOfferPress, OnlyAPressMadeAfterTheOfferShowedWatchesTheVideo) {
    const EarlyPressCase& c = GetParam();
    kit.characters = {0, 3};
    start(Mode::Day, 2);
    confirmObjective();
    // Below the 50 hit points at which the mission stops and offers the revive, so the next frame
    // brings the offer up.
    kit.hp = 40.0f;
    frames(1);
    ASSERT_TRUE(shown(gp->reviveBTN)) << "shot down: the offer is up";
    auto* button = gp->reviveBTN->getComponent<engine::Button>();
    // A key event carries no position and goes to the focused button, so the return key cases
    // depend on this.
    engine.events().focus().setFocus(button, engine.log());
    seconds(c.secondsShown);
    const glm::vec2 at =
        gp->reviveBTN->getComponent<engine::RectTransform>()->screenRect().center();
    switch (c.by) {
        case PressBy::Mouse:
            engine::testing::pushMouse(engine.input(), at, true);
            engine::testing::pushMouse(engine.input(), at, false);
            break;
        case PressBy::ReturnKey:
            engine.input().push({engine::InputEvent::Kind::Key, "return", true});
            break;
        case PressBy::Script:
            engine.input().push({engine::InputEvent::Kind::ClickNamed, "reviveBTN"});
            break;
    }
    frames(1);
    EXPECT_EQ(gp->videoCheck, c.watches);
    // The panel stays in both outcomes: an accepted press only asks for the video, and an ignored
    // one must not close the offer.
    EXPECT_TRUE(shown(gp->revivePanel));
}

// The two delays stand on either side of the guard time: 0.33 s is still too early, 0.5 s is
// enough. The game is frozen while the offer is up, so this time has to be measured in real
// seconds.
INSTANTIATE_TEST_SUITE_P(
    Presses, ReviveOfferPress,
    ::testing::Values(EarlyPressCase{"MouseInTheFrameAfterItShows", 0.0f, PressBy::Mouse, false},
                      EarlyPressCase{"MouseAThirdOfASecondAfter", 0.33f, PressBy::Mouse, false},
                      EarlyPressCase{"MouseAHalfSecondAfter", 0.5f, PressBy::Mouse, true},
                      EarlyPressCase{"KeyInTheFrameAfterItShows", 0.0f, PressBy::ReturnKey, false},
                      EarlyPressCase{"KeyAHalfSecondAfter", 0.5f, PressBy::ReturnKey, true},
                      EarlyPressCase{"ScriptInTheFrameAfterItShows", 0.0f, PressBy::Script, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
