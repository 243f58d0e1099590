/*
 * Checks the level-select screen: which levels a stored counter opens, which one is chosen and
 * briefed, how the proceed button and its arrow behave, and where the screen leads. Mode and
 * counters are set before open, because the screen reads them on entry and picks the level from
 * them. After that, clicks change state.LevelNo, the highlight and the briefing. The helpers find
 * widgets by name and tell levels apart by their position in a container.
 */
#include "engine/ui/Image.h"
#include "game/core/SceneNames.h"
#include "game/frontend/BriefingFade.h"
#include "game/frontend/ScreenFixture.h"
#include "game/frontend/SelectLevel.h"

namespace game {
namespace {

using Mode = GameConstantsLocal::Mode;

class SelectLevelTest : public testing::ScreenFixture {
  protected:
    // The open levels of a button container, as "1..N" of the active buttons.
    std::vector<int> openLevels(const char* container) {
        // Child i stands for level i + 1, so four active children give 1, 2, 3, 4. A container
        // that cannot be found gives an empty list.
        std::vector<int> out;
        engine::Entity* c = engine.find(container);
        if (!c) return out;
        for (size_t i = 0; i < c->childCount(); ++i)
            if (c->child(i)->activeSelf()) out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    // Level 1 is child 0. The result is also false when the container is not found, so false alone
    // does not prove that the level is open.
    bool lockShown(const char* container, int level) {
        engine::Entity* c = engine.find(container);
        return c && c->child(static_cast<size_t>(level - 1))->activeSelf();
    }
    // The highlight is the first child of the level's button and is switched on and off apart from
    // the button itself.
    bool highlighted(int level) {
        engine::Entity* b = engine.find("OnClickLevelButton" + std::to_string(level));
        return b && b->child(0)->activeSelf();
    }
    // The arrow is the first child of the proceed button, so the button can be up while the arrow
    // is still hidden.
    bool arrowShown() {
        engine::Entity* next = engine.find("nextButton");
        return next && next->child(0)->activeSelf();
    }
    std::string briefing() { return text("missionStatement"); }
    // Both ends are included: levels(1, 4) is 1, 2, 3, 4.
    std::vector<int> levels(int from, int to) {
        std::vector<int> v;
        for (int i = from; i <= to; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(SelectLevelTest, AFreshInstallOpensLevelOneOfDayOnly) {
    open(scenes::kLevelSelect);
    EXPECT_EQ(openLevels("levelButtons"), std::vector<int>{1});
    EXPECT_FALSE(lockShown("lockStates", 1));
    EXPECT_TRUE(lockShown("lockStates", 2));
    // Day has 15 levels, but its buttons and locks are shared with modes that go up to 20, so the
    // ones past the end must stay locked.
    EXPECT_TRUE(lockShown("lockStates", 20));
    EXPECT_EQ(state.LevelNo, 1);
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(shown("nightModeButtonsView"));
    EXPECT_FALSE(shown("nextButton"));
    EXPECT_EQ(briefing(),
              "Mission 1\n\nGet your top position and clear the front side of the base. Kill "
              "number of enemies within time limits.");
}

TEST_F(SelectLevelTest, EntryReleasesTheCursorAndRunsTime) {
    engine.platform().setCursorLocked(true);
    engine.time().timeScale = 0.0f;
    open(scenes::kLevelSelect);
    EXPECT_FALSE(engine.platform().cursorLocked());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

struct CounterCase {
    const char* what;
    Mode mode;
    const char* key;
    // The stored value is the number of levels opened beyond the first. lastOpen is this plus one,
    // held between 1 and the mode's level count: 3 gives 4, 20 gives 15 in Day, and -5 gives 1.
    int counter;
    const char* container;
    int lastOpen;  // levels 1..lastOpen open, and LevelNo
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.what;
}

class SelectLevelCounterTest : public SelectLevelTest,
                               public ::testing::WithParamInterface<CounterCase> {};

TEST_P(SelectLevelCounterTest, TheModesCounterOpensItsLevelsUpToTheLevelCount) {
    const CounterCase& c = GetParam();
    state.SelectedMode = c.mode;
    store(c.key, c.counter);
    open(scenes::kLevelSelect);
    EXPECT_EQ(openLevels(c.container), levels(1, c.lastOpen));
    // On entry the highest open level is chosen, not the first one.
    EXPECT_EQ(state.LevelNo, c.lastOpen);
    EXPECT_TRUE(highlighted(c.lastOpen));
}

// At the upper limit, adding one to 2147483647 does not fit in 32 bits; a wrapped negative sum
// would open level 1 alone instead of 15 or 40. The lowest value is written as a subtraction
// because 2147483648 is itself too large for an int literal. Night is the one mode here with its
// own button container; the others share levelButtons.
INSTANTIATE_TEST_SUITE_P(
    Modes, SelectLevelCounterTest,
    ::testing::Values(
        CounterCase{"DayFour", Mode::Day, "opl", 3, "levelButtons", 4},
        CounterCase{"DayBeyondItsFifteen", Mode::Day, "opl", 20, "levelButtons", 15},
        CounterCase{"ChiefRescue", Mode::ChiefRescue, "UnlockedLevelsChiefRescueMode", 6,
                    "levelButtons", 7},
        CounterCase{"AirstrikeAllTwenty", Mode::Airstrike, "UnlockedLevelsAirStrikeMode", 25,
                    "levelButtons", 20},
        CounterCase{"NightUsesItsOwnButtons", Mode::Night, "UnlockedLevelsNightMode", 33,
                    "levelButtonsNightMode", 34},
        // Stored values are used as they come, at both ends of 32 bits.
        CounterCase{"DayAtTheInt32Limit", Mode::Day, "opl", 2147483647, "levelButtons", 15},
        CounterCase{"NightAtTheInt32Limit", Mode::Night, "UnlockedLevelsNightMode", 2147483647,
                    "levelButtonsNightMode", 40},
        CounterCase{"DayBelowZeroStillOpensLevelOne", Mode::Day, "opl", -5, "levelButtons", 1},
        CounterCase{"DayAtTheInt32Floor", Mode::Day, "opl", -2147483647 - 1, "levelButtons", 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SelectLevelTest, ACounterAtTheInt32LimitBriefsTheLastDayMission) {
    store("opl", 2147483647);
    open(scenes::kLevelSelect);
    // rfind with position 0 looks only at the start of the text, so this asks whether the briefing
    // begins with that heading.
    EXPECT_EQ(briefing().rfind("Mission 15\n\n", 0), 0u) << briefing();
}

TEST_F(SelectLevelTest, TheDayCounterIsNotReadByOtherModes) {
    // In Day this counter would open ten levels. Airstrike has a counter of its own, which is not
    // set here, so it opens only the first.
    store("opl", 9);
    state.SelectedMode = Mode::Airstrike;
    open(scenes::kLevelSelect);
    EXPECT_EQ(openLevels("levelButtons"), std::vector<int>{1});
}

TEST_F(SelectLevelTest, NightShowsItsOwnViewOnly) {
    state.SelectedMode = Mode::Night;
    open(scenes::kLevelSelect);
    EXPECT_TRUE(shown("nightModeButtonsView"));
    EXPECT_FALSE(shown("otherModesButtonsView"));
    EXPECT_EQ(briefing(),
              "Mission 1\n\nGet your top position in the Dark and clear the front side of the "
              "base. Kill number of enemies with in this night strike.");
}

TEST_F(SelectLevelTest, CommandoNightShowsNoButtonsAndKeepsItsLevel) {
    // In this mode entry opens no levels and leaves LevelNo alone, while in the other modes it
    // sets LevelNo from a counter.
    state.SelectedMode = Mode::CommandoNight;
    open(scenes::kLevelSelect);
    EXPECT_FALSE(shown("otherModesButtonsView"));
    EXPECT_FALSE(shown("nightModeButtonsView"));
    EXPECT_EQ(state.LevelNo, 8);  // what a new process starts with
    EXPECT_EQ(briefing(),
              "Mission 8\n\nHey soldier it’s time to find a way to enter from main entrance "
              "kills at least 7 Guards to reach your position.");
}

struct QuotedRow {
    Mode mode;
    int level;
    // Only the orders; the test puts the "Mission N" heading and the blank line in front.
    const char* text;
};

// Named by mode and level, e.g. Night38.
std::string quotedRowName(const QuotedRow& r) {
    // Indexed by the numeric value of the mode, so the order here must match that of the Mode
    // enum.
    static constexpr const char* kModes[] = {"Day", "Night", "ChiefRescue", "CommandoNight",
                                             "Airstrike"};
    return kModes[static_cast<int>(r.mode)] + std::to_string(r.level);
}

void PrintTo(const QuotedRow& r, std::ostream* os) {
    *os << quotedRowName(r);
}

class SelectLevelBriefingTest : public SelectLevelTest,
                                public ::testing::WithParamInterface<QuotedRow> {};

TEST_P(SelectLevelBriefingTest, ShowsTheMissionNumberAndItsOrders) {
    const QuotedRow& r = GetParam();
    // CommandoNight keeps the level it is given, so any row can be put on show directly.
    state.SelectedMode = Mode::CommandoNight;
    open(scenes::kLevelSelect);
    auto* screen = engine.findObjectOfType<SelectLevel>();
    // Mode and level are switched after the screen has opened, because entry in another mode would
    // replace LevelNo with the highest open level. This way Night 40 can be shown without
    // unlocking it.
    state.SelectedMode = r.mode;
    state.LevelNo = r.level;
    // A direct call writes the text at once; clicking another level would go through the fade and
    // need more frames.
    screen->SetMissionStatement();
    EXPECT_EQ(briefing(), "Mission " + std::to_string(r.level) + "\n\n" + r.text);
}

// Day, Night and Airstrike are sampled at their first and last levels, where a shift by one in a
// table would show. Night 38 and 40 share their orders while 39 between them differs, and
// CommandoNight 15 has the same orders as ChiefRescue 15.
INSTANTIATE_TEST_SUITE_P(
    QuotedRows, SelectLevelBriefingTest,
    ::testing::Values(
        QuotedRow{Mode::Day, 1,
                  "Get your top position and clear the front side of the base. Kill number of "
                  "enemies within time limits."},
        QuotedRow{Mode::Day, 15,
                  "Kill the militants boss in nuclear launching base camp with a number of 7 to "
                  "10 militants."},
        QuotedRow{Mode::Night, 1,
                  "Get your top position in the Dark and clear the front side of the base. Kill "
                  "number of enemies with in this night strike."},
        QuotedRow{Mode::Night, 4,
                  "It’s time to clear the battleground from rooftop position So to clear "
                  "position kill 7 enemies with assault rifle."},
        QuotedRow{Mode::Night, 38,
                  "Hey Soldier! Kill 2 tower guards and 16 militants but use silencer to clear "
                  "this level."},
        QuotedRow{Mode::Night, 40,
                  "Hey Soldier! Kill 2 tower guards and 16 militants but use silencer to clear "
                  "this level."},
        QuotedRow{Mode::Night, 39,
                  "Enter into the main building target left to right enemies and move towards "
                  "the main nuclear location while killing all the terrorists."},
        QuotedRow{Mode::ChiefRescue, 1, "Ready to clear the building and kill 6 hidden enemies."},
        QuotedRow{Mode::ChiefRescue, 15,
                  "Soldier face the hardest part of the mission enter into the main hall of the "
                  "building and clear the hall from enemies kill 14 guards."},
        QuotedRow{Mode::CommandoNight, 15,
                  "Soldier face the hardest part of the mission enter into the main hall of the "
                  "building and clear the hall from enemies kill 14 guards."},
        QuotedRow{Mode::Airstrike, 1,
                  "Take your Mountain top position to clear the base from Terrorists Show your "
                  "Best training skills and Kill 5 enemies."},
        QuotedRow{Mode::Airstrike, 3,
                  "Hey Soldier! Clear the main entrance of the Base kill 5 enemies and take down "
                  "1 Chopper."},
        QuotedRow{Mode::Airstrike, 20,
                  "Its time to finish this war! Target the main victim of the terrorists group "
                  "with guards, Kill 18 Terrorists also destroy 5 helicopters."}),
    [](const auto& info) { return quotedRowName(info.param); });

TEST_F(SelectLevelTest, ALevelOutsideTheTablesKeepsTheLastOrders) {
    state.SelectedMode = Mode::CommandoNight;
    state.LevelNo = 2;
    open(scenes::kLevelSelect);
    // Cuts off the nine characters of "Mission 2" and keeps the blank line and the orders, ready
    // to be joined to another heading.
    const std::string level2 = briefing().substr(std::string("Mission 2").size());
    state.LevelNo = 21;
    engine.findObjectOfType<SelectLevel>()->SetMissionStatement();
    // The number follows LevelNo even past the tables, while the orders below it stay those of
    // level 2.
    EXPECT_EQ(briefing(), "Mission 21" + level2);
}

TEST_F(SelectLevelTest, EveryBriefingNamesItsMission) {
    // The orders are read aloud in the field: none may be empty for any playable level.
    open(scenes::kLevelSelect);
    auto* screen = engine.findObjectOfType<SelectLevel>();
    for (Mode m : {Mode::Day, Mode::Night, Mode::ChiefRescue, Mode::Airstrike}) {
        state.SelectedMode = m;
        // The bound comes from the mode's own level count, so a longer mode is checked to its end
        // without a change here.
        for (int level = 1; level <= GameConstantsLocal::levelCount(m); ++level) {
            state.LevelNo = level;
            screen->SetMissionStatement();
            const std::string head = "Mission " + std::to_string(level) + "\n\n";
            // Asks for more than 20 characters of orders after the heading: for level 1 the
            // heading has 11, so the text must be longer than 31. The streamed mode and level tell
            // which entry failed.
            EXPECT_GT(briefing().size(), head.size() + 20) << static_cast<int>(m) << " " << level;
        }
    }
}

TEST_F(SelectLevelTest, TheChosenLevelShowsProceedThenPointsTheArrowForFourSeconds) {
    open(scenes::kLevelSelect);
    // Level 1 is already chosen on entry, so this click only brings up the proceed button; the
    // next click on the same level points the arrow.
    click("OnClickLevelButton1");
    EXPECT_TRUE(clickSounding("SelectLevel"));
    EXPECT_TRUE(shown("nextButton"));
    EXPECT_FALSE(arrowShown());
    click("OnClickLevelButton1");
    EXPECT_TRUE(arrowShown());
    // 3.9 s and then 0.2 s more put the two checks on either side of the four-second timeout.
    run(3.9);
    EXPECT_TRUE(arrowShown());
    run(0.2);
    EXPECT_FALSE(arrowShown());
}

TEST_F(SelectLevelTest, AnotherLevelMovesTheHighlightAndFadesInItsOrders) {
    // A counter of 4 opens levels 1 to 5, so the screen starts on level 5.
    store("opl", 4);
    open(scenes::kLevelSelect);
    ASSERT_EQ(state.LevelNo, 5);
    const std::string before = briefing();
    click("OnClickLevelButton2");
    // The level, the highlight and the proceed button change within the frame of the click; only
    // the words wait for the fade.
    EXPECT_EQ(state.LevelNo, 2);
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(5));
    EXPECT_TRUE(shown("nextButton"));
    EXPECT_TRUE(engine.find("missionStatement")->getComponent<BriefingFade>()->playing());
    run(0.4);
    EXPECT_EQ(briefing(), before);  // the text changes only when it has faded out
    // Together with the 0.4 s above this makes 0.55 s, by which time the new text must have
    // replaced the old.
    run(0.15);
    EXPECT_EQ(briefing().rfind("Mission 2\n\n", 0), 0u) << briefing();
}

TEST_F(SelectLevelTest, ALevelChangeStopsThePendingArrowTimeout) {
    store("opl", 4);
    open(scenes::kLevelSelect);
    click("OnClickLevelButton5");
    // The second click on the chosen level points the arrow and starts its four-second timeout.
    click("OnClickLevelButton5");
    ASSERT_TRUE(arrowShown());
    run(2.0);
    click("OnClickLevelButton3");
    // Seven seconds have now passed since the arrow was pointed, well beyond the timeout, so it
    // would be gone had the change of level not cancelled it.
    run(5.0);
    EXPECT_TRUE(arrowShown());  // stays until it is pointed again and times out
    // Level 3 is now the chosen one, so this click points the arrow anew and starts a fresh
    // timeout, which the 4.1 s below outlast.
    click("OnClickLevelButton3");
    run(4.1);
    EXPECT_FALSE(arrowShown());
}

TEST_F(SelectLevelTest, ProceedLoadsTheArmouryBehindTheLoadingBar) {
    open(scenes::kLevelSelect);
    click("OnClickLevelButton1");
    click("nextButton");
    EXPECT_TRUE(clickSounding("SelectLevel"));
    ASSERT_TRUE(shown("loadingPanel"));
    auto* screen = engine.findObjectOfType<SelectLevel>();
    // The load runs in the background: right after the click the operation exists and the
    // level-select scene is still active.
    ASSERT_TRUE(screen->asyncOper);
    float lastFill = 0.0f;
    // The limit of 600 frames, or 10 s, keeps a load that never finishes from hanging the test.
    // The scene name is checked before each pass because screen belongs to the level-select scene
    // and must not be used once that scene is gone.
    for (int i = 0; i < 600 && sceneName() == scenes::kLevelSelectName; ++i) {
        // Read before the frame, since that frame may be the one that switches scenes; lastFill
        // then keeps the last value shown.
        lastFill = screen->loadingBar->fillAmount;
        engine.frame(kFrame);
    }
    EXPECT_EQ(sceneName(), scenes::kArmouryName);
    EXPECT_GT(lastFill, 0.0f);
}

TEST_F(SelectLevelTest, BackReturnsToTheModeSelect) {
    open(scenes::kLevelSelect);
    click("OnClickBack");
    // Going back needs no loading bar: the mode select is active by the end of the click's own
    // frame.
    EXPECT_EQ(sceneName(), scenes::kModeSelectName);
}

}  // namespace
}  // namespace game
