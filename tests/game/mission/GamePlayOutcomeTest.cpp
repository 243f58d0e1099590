/*
 * Plays missions to their end and checks the outcome: a win through kills, a special objective,
 * the monster, a main target or helicopters, a loss through hit points or time, and a revive after
 * either offer or failure. A test sets what the kit reports, starts a level, confirms the
 * objective and then reports deaths through KillReports. These reports change the state, and the
 * mission acts on it when frames run, so frames are stepped before the outcome is checked.
 * Rewards, unlock flags and level counters are read back from the store.
 */
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/mission/KillReports.h"
#include "tests/game/mission/MissionFixture.h"

namespace game::testing {
namespace {

using Mode = GameConstantsLocal::Mode;

// Reports n ordinary deaths. Both flags are false, since the first marks the monster and the
// second the main target.
void killEnemies(GameConstantsLocal& state, int n) {
    for (int i = 0; i < n; ++i) KillReports::characterDied(state, false, false);
}

// The victory sequence takes 7 seconds before the cleared panel.
constexpr float kVictorySeconds = 7.2f;

TEST_F(MissionTest, KillingEveryEnemyOfAPlainLevelWinsAfterTheVictorySequence) {
    // Victims come first and enemies second, so two kills complete this level.
    kit.characters = {0, 2};
    start(Mode::Day, 1);
    confirmObjective();
    killEnemies(state, 2);
    frames(1);
    EXPECT_TRUE(gp->isEnd);
    EXPECT_FALSE(shown(gp->specialObjective)) << "a plain level holds no objective back";
    EXPECT_TRUE(kit.paused);
    EXPECT_FALSE(shown(engine.find("HUD")));
    // Each step is checked shortly after it is due: the controls have stopped by 1.1 s, the camera
    // circles by 2.1 s, and the panel, still hidden then, is up by 7.1 s.
    seconds(1.1f);
    EXPECT_EQ(kit.controlsStopped, 1);
    seconds(1.0f);
    EXPECT_EQ(kit.cameraCircled, 1);
    EXPECT_FALSE(shown(gp->levelClearedPanel));
    seconds(5.0f);
    EXPECT_TRUE(shown(gp->levelClearedPanel));
    EXPECT_EQ(gp->cashEarnStatement->text, "You Have earned 300 cash.");
    EXPECT_EQ(stored(keys::kOpl), 1);
    EXPECT_EQ(stored(keys::kCurrentCash), 300);
    EXPECT_EQ(stored(keys::kDiamond), 0);
}

TEST_F(MissionTest, HitPointsOfExactlyFiftyOfferTheReviveWithAnEmptyBar) {
    kit.characters = {0, 3};
    start(Mode::Day, 2);
    confirmObjective();
    // One point above the limit keeps the mission going, while exactly 50 ends it within a frame.
    // The thirty frames also let the easing bar come close to empty, hence the tolerance of 0.02
    // below.
    kit.hp = 51.0f;
    frames(30);
    EXPECT_FALSE(gp->isEnd);
    kit.hp = 50.0f;
    frames(1);
    EXPECT_TRUE(gp->isEnd);
    EXPECT_TRUE(shown(gp->revivePanel));
    // Two animations tell the causes apart: this one stands for lost hit points, the other for a
    // time-out.
    EXPECT_TRUE(shown(gp->reviveLifeAnim));
    EXPECT_FALSE(shown(gp->reviveTimeAnim));
    EXPECT_EQ(gp->reviveStatement->text, "Watch video to Revive for free.");
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_NEAR(gp->hud.playerHealthBar->fillAmount, 0.0f, 0.02f);
}

TEST_F(MissionTest, SpecialLevelWinsOnlyThroughItsObjective) {
    kit.characters = {0, 6};
    start(Mode::Day, 5);
    confirmObjective();
    killEnemies(state, 6);
    // All six enemies are dead, yet a special level must not win by that. Waiting a second longer
    // than the victory sequence shows that no win is merely on its way.
    seconds(kVictorySeconds + 1.0f);
    EXPECT_FALSE(gp->isEnd);
    EXPECT_TRUE(shown(gp->specialObjective));
    // This report completes the objective, and from here the win runs through the same sequence as
    // on a plain level.
    KillReports::scriptedExplosionDone(state);
    seconds(kVictorySeconds);
    EXPECT_TRUE(shown(gp->levelClearedPanel));
    EXPECT_EQ(gp->cashEarnStatement->text, "You Have earned 900 cash and 1 Diamond.");
}

TEST_F(MissionTest, TheMonsterWinsItsLevelWhateverElseIsPending) {
    kit.characters = {0, 5};
    start(Mode::Day, 7);
    confirmObjective();
    // The monster's death is not added to the enemy tally, so all five enemies are still open when
    // the level is won.
    KillReports::characterDied(state, true, false);
    EXPECT_EQ(state.enemiesKilledCount, 0);
    seconds(kVictorySeconds);
    EXPECT_TRUE(shown(gp->levelClearedPanel));
}

// A number of ordinary kills made before the main target dies, and whether that death then wins
// the level.
struct MainTargetCase {
    const char* name;
    int killsBefore;
    bool wins;
};
void PrintTo(const MainTargetCase& c, std::ostream* os) {
    *os << c.name;
}

class MainTarget : public MissionTest, public ::testing::WithParamInterface<MainTargetCase> {};

TEST_P(MainTarget, WinsOnlyAfterTheMinimumKills) {
    // With eight enemies, even the winning case leaves three alive, so the win cannot come from
    // killing everyone.
    kit.characters = {1, 8};
    start(Mode::ChiefRescue, 3);  // minimum kills 5
    confirmObjective();
    killEnemies(state, GetParam().killsBefore);
    KillReports::characterDied(state, false, true);
    frames(1);
    // The target's death ends the mission in both cases. Below the minimum of five it counts as a
    // breach: the notice shows at once and the failed panel follows within 3.1 s.
    EXPECT_TRUE(gp->isEnd);
    EXPECT_EQ(shown(gp->objectiveNotFollowed), !GetParam().wins);
    seconds(3.1f);
    EXPECT_EQ(shown(gp->levelFailedPanel), !GetParam().wins);
    // Steps on to 7.2 s in all, by which time a win shows its panel; the losing case must still
    // not show it.
    seconds(kVictorySeconds - 3.1f);
    EXPECT_EQ(shown(gp->levelClearedPanel), GetParam().wins);
}

INSTANTIATE_TEST_SUITE_P(Kills, MainTarget,
                         ::testing::Values(MainTargetCase{"FourKillsIsTooEarly", 4, false},
                                           MainTargetCase{"FiveKillsWins", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionTest, LateMainTargetAppearsAfterTheMinimumKills) {
    kit.characters = {0, 12};
    start(Mode::Night, 37);  // minimum kills 8, late target
    confirmObjective();
    // One short of the minimum of eight, so the target stays hidden until the next kill. Once it
    // is out, level19Check is false.
    killEnemies(state, 7);
    frames(1);
    EXPECT_FALSE(shown(gp->enableObjectLevel19));
    killEnemies(state, 1);
    frames(1);
    EXPECT_TRUE(shown(gp->enableObjectLevel19));
    EXPECT_FALSE(gp->level19Check);
}

TEST_F(MissionTest, HelicopterWaveComesOnceTheEnemiesAreDeadAndWinsOnTheTarget) {
    kit.characters = {0, 4};
    start(Mode::Airstrike, 6);
    int spawned = 0;
    // The callback runs for each replacement that is spawned, so spawned counts them. It is
    // captured by reference and has to stay alive while the mission can still call it.
    gp->helicopters.push_back(
        {"spareGunship", {0, 30, 0}, {1, 0, 0, 0}, [&spawned](engine::Entity&) { ++spawned; }});
    confirmObjective();
    // Levels count from 1 and children from 0, so level 6 is child 5; the wave is that group's
    // second child.
    engine::Entity* wave = gp->levelManagerAirstrikeMode->child(5)->child(1);
    killEnemies(state, 4);
    // Several frames run with every enemy dead, yet the log line must appear once: the wave is
    // switched on a single time, not on each frame.
    frames(3);
    EXPECT_EQ(engine.log().count("Enable Helicopter."), 1u);
    EXPECT_TRUE(shown(gp->countBox));
    EXPECT_TRUE(shown(wave));
    // Replaced one for one until the destruction that reaches the target.
    KillReports::helicopterDestroyed(engine);
    KillReports::helicopterDestroyed(engine);
    frames(2);
    EXPECT_EQ(spawned, 2);
    EXPECT_FALSE(gp->isEnd);
    EXPECT_EQ(gp->hud.heliDestroyText->text, "2/3");
    // The third loss reaches the target of 3 and brings no replacement, so three helicopters
    // destroyed go with two spawned.
    KillReports::helicopterDestroyed(engine);
    frames(1);
    EXPECT_EQ(spawned, 2);
    EXPECT_EQ(state.helicopterDestroyedCount, 3);
    EXPECT_TRUE(gp->isEnd);
    EXPECT_EQ(engine.log().count("Enable Helicopter."), 1u);
}

TEST_F(MissionTest, ASingleHelicopterTargetBringsNoReplacement) {
    start(Mode::Airstrike, 3);
    int spawned = 0;
    gp->helicopters.push_back(
        {"spare", {}, {1, 0, 0, 0}, [&spawned](engine::Entity&) { ++spawned; }});
    confirmObjective();
    // The first loss already reaches the target, so the spare on the list stays unused, but the
    // loss is still counted.
    KillReports::helicopterDestroyed(engine);
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(state.helicopterDestroyedCount, 1);
}

// A closing level of a mode and what clearing it has to leave behind: the stored flag, the
// statement and the unlock panel with its button.
struct UnlockCase {
    const char* name;
    Mode mode;
    int level;
    // Null where clearing the level unlocks no mode; the flag is then not checked.
    const char* key;
    const char* statement;
    bool unlockPanel;
    // Points to the GamePlay member holding the one unlock button that must show. Null skips the
    // button checks.
    engine::Entity* GamePlay::*button;
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << c.name;
}

class ModeUnlock : public MissionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ModeUnlock, LastLevelStoresTheFlagAndHidesNext) {
    const UnlockCase& c = GetParam();
    start(c.mode, c.level);
    confirmObjective();
    // Completes the level without any kills, so rows with different targets can share one test
    // body.
    state.SecurityBreachingLevelClearedStatus = true;
    seconds(kVictorySeconds);
    ASSERT_TRUE(shown(gp->levelClearedPanel));
    if (c.key) {
        EXPECT_EQ(stored(c.key), 1);
    }
    EXPECT_FALSE(shown(gp->nextButton));
    EXPECT_EQ(gp->cashEarnStatement->text, c.statement);
    EXPECT_EQ(shown(gp->modeUnlock), c.unlockPanel);
    if (c.button) {
        // Goes through all four unlock buttons, so a wrong button shown beside the right one fails
        // too.
        for (auto field : {&GamePlay::modeUnlockNightModeBTN, &GamePlay::modeUnlockAirstrikeModeBTN,
                           &GamePlay::modeUnlockCommandoRescueModeBTN,
                           &GamePlay::modeUnlockCommandoNightModeBTN})
            EXPECT_EQ(shown(gp->*field), field == c.button);
    }
}

// The flag and the panel are separate results: Day 15 stores a flag but opens no panel. Airstrike
// has two closing levels, 15 and 20, which both unlock Night but pay 1850 and 2550 cash.
INSTANTIATE_TEST_SUITE_P(
    LastLevels, ModeUnlock,
    ::testing::Values(
        UnlockCase{"Day15", Mode::Day, 15, "ChiefRescueMode",
                   "Congratulations\nYou Have unlocked Commando Rescue assault Mission "
                   "Successfully\nReward 1850 cash.",
                   false, nullptr},
        UnlockCase{"Airstrike15", Mode::Airstrike, 15, "NightMode",
                   "Congratulations\nYou Have unlocked Night assault Mission Successfully\nReward "
                   "1850 cash.",
                   true, &GamePlay::modeUnlockNightModeBTN},
        UnlockCase{"Airstrike20", Mode::Airstrike, 20, "NightMode",
                   "Congratulations\nYou Have unlocked Night assault Mission Successfully\nReward "
                   "2550 cash.",
                   true, &GamePlay::modeUnlockNightModeBTN},
        UnlockCase{"ChiefRescue15", Mode::ChiefRescue, 15, "AirstrikeMode",
                   "Congratulations\nYou Have unlocked Aerial Strike assault Mission "
                   "Successfully\nReward 1850 cash.",
                   true, &GamePlay::modeUnlockAirstrikeModeBTN},
        UnlockCase{"CommandoNight15", Mode::CommandoNight, 15, nullptr,
                   "You Have earned 1850 cash.", false, nullptr},
        UnlockCase{"Night40", Mode::Night, 40, nullptr,
                   "Congratulations\nYou Have Rescued Commando Successfully\n Reward 2550 cash.",
                   false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored counter of a mode before a level is cleared, and the value it must have afterwards.
struct CounterCase {
    const char* name;
    Mode mode;
    int level;
    int before;
    int after;
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class UnlockCounter : public MissionTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(UnlockCounter, RisesOnlyOnTheFirstClearOfTheNextLevel) {
    const CounterCase& c = GetParam();
    // Each mode has its own key. The result is dereferenced unchecked, so a row has to name a mode
    // that has one.
    const std::string_view key = *keys::unlockedLevels(static_cast<int>(c.mode));
    engine.store().setInt(key, c.before);
    start(c.mode, c.level);
    confirmObjective();
    state.SecurityBreachingLevelClearedStatus = true;
    seconds(kVictorySeconds);
    ASSERT_TRUE(shown(gp->levelClearedPanel));
    EXPECT_EQ(stored(key), c.after);
}

// The counter rises only if the cleared level is the counter plus one: Night 8 on a counter of 7
// gives 8, while a replay of Night 3 leaves it at 7. The lowest value is written as -2147483647 -
// 1 because 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Counters, UnlockCounter,
    ::testing::Values(CounterCase{"NightReplay", Mode::Night, 3, 7, 7},
                      CounterCase{"NightNext", Mode::Night, 8, 7, 8},
                      CounterCase{"DayNext", Mode::Day, 3, 2, 3},
                      // Only the level right after the counter raises it.
                      CounterCase{"DayAheadOfTheCounter", Mode::Day, 3, 1, 1},
                      CounterCase{"DayOld", Mode::Day, 3, 5, 5},
                      CounterCase{"CommandoNightNext", Mode::CommandoNight, 2, 1, 2},
                      // Stored values at both ends of 32 bits never wrap.
                      CounterCase{"DayAtTheInt32Limit", Mode::Day, 15, 2147483647, 2147483647},
                      CounterCase{"DayAtTheInt32Floor", Mode::Day, 1, -2147483647 - 1,
                                  -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionTest, ReviveAfterTimeOutRestoresTheFullLimitAndClearsTheWarning) {
    kit.characters = {0, 3};
    start(Mode::Day, 1);  // 40 seconds
    confirmObjective();
    kit.hp = 80.0f;
    // Five of the 40 seconds are left, which is under ten and turns the warning on; the six
    // seconds after that run the clock out.
    seconds(35.0f);
    EXPECT_TRUE(gp->hud.timeWarningOn());
    seconds(6.0f);
    ASSERT_TRUE(shown(gp->revivePanel));
    EXPECT_TRUE(shown(gp->reviveTimeAnim));
    // The reward puts the clock back to the whole limit instead of adding to it. Hit points did
    // not end this mission, so they stay at 80.
    gp->GiveRewardedVideoReward();
    EXPECT_FLOAT_EQ(gp->timeCount, 40.0f);
    EXPECT_FALSE(gp->hud.timeWarningOn());
    EXPECT_FLOAT_EQ(kit.hp, 80.0f);
    EXPECT_FALSE(gp->isEnd);
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(shown(gp->revivePanel));
}

TEST_F(MissionTest, UnansweredReviveCountdownShowsTheFailedPanel) {
    kit.characters = {0, 3};
    start(Mode::Day, 1);
    confirmObjective();
    // The limit is 40 s, so the offer has been up for about a second here, and 5.5 s more have to
    // be enough for its own countdown.
    seconds(41.0f);
    ASSERT_TRUE(shown(gp->revivePanel));
    seconds(5.5f);  // the countdown runs in real time while the game is frozen
    EXPECT_FALSE(shown(gp->revivePanel));
    EXPECT_TRUE(shown(gp->levelFailedPanel));
    EXPECT_TRUE(kit.paused);
}

TEST_F(MissionTest, ARewardWhileTheFailedPanelIsUpResumesTheMission) {
    start(Mode::Day, 1);
    confirmObjective();
    seconds(41.0f);
    gp->WatchFullVideo();  // the video was skipped: the failed panel
    ASSERT_TRUE(shown(gp->levelFailedPanel));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    // The reward may arrive after the mission has already failed and then has to undo the failure.
    // The extra second at the end is needed because a restored time alone would not show that the
    // clock is running.
    gp->GiveRewardedVideoReward();
    EXPECT_FALSE(shown(gp->levelFailedPanel));
    EXPECT_FALSE(gp->isEnd);
    EXPECT_FLOAT_EQ(gp->timeCount, gp->levelTime);
    seconds(1.0f);
    EXPECT_LT(gp->timeCount, gp->levelTime) << "the countdown runs again";
}

TEST_F(MissionTest, VideoNotAvailableOnlyAnswersARequest) {
    start(Mode::Day, 1);
    confirmObjective();
    gp->ShowRevivePanel();
    // Nothing has been asked for yet, so this report must change nothing. After the click on the
    // revive button the same call replaces the statement, hides the button and clears videoCheck.
    gp->VideoNotAvailable();
    EXPECT_EQ(gp->reviveStatement->text, "Watch video to Revive for free.");
    gp->OnClickReviveButton();
    gp->VideoNotAvailable();
    EXPECT_EQ(gp->reviveStatement->text, "Sorry Video Not Available.");
    EXPECT_FALSE(shown(gp->reviveBTN));
    EXPECT_FALSE(gp->videoCheck);
}

// The mission has ended when the offer is made; an unanswered offer fails it, saying why.
struct UnansweredCase {
    const char* name;
    float hp;
    // Lets the clock run out instead; the row's 90 hit points then rule out the other cause.
    bool timeUp;
    const char* reason;
};
void PrintTo(const UnansweredCase& c, std::ostream* os) {
    *os << c.name;
}

class UnansweredRevive : public MissionTest,
                         public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredRevive, FailsTheMissionAndSaysWhy) {
    const UnansweredCase& c = GetParam();
    kit.characters = {0, 3};
    start(Mode::Day, 2);
    confirmObjective();
    kit.hp = c.hp;
    // So little time is left that two frames use it up, without playing through the whole limit.
    if (c.timeUp) gp->timeCount = 0.01f;
    frames(2);
    ASSERT_TRUE(shown(gp->revivePanel));
    // Calls the handler for the end of the offer's animation directly, so the real-time countdown
    // need not be waited for.
    gp->OnCompleteReviveAnim();
    EXPECT_TRUE(shown(gp->levelFailedPanel));
    EXPECT_FALSE(shown(gp->revivePanel));
    EXPECT_EQ(textOf("failReason"), c.reason);
    EXPECT_TRUE(gp->isEnd);
    EXPECT_EQ(engine.time().timeScale, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, UnansweredRevive,
    ::testing::Values(UnansweredCase{"ShotDown", 40.0f, false, "YOU WERE SHOT DOWN"},
                      UnansweredCase{"TimeRanOut", 90.0f, true, "TIME RAN OUT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionTest, BulletCameraHooksHideTheHudAndGuardThePlayer) {
    start(Mode::Day, 1);
    confirmObjective();
    gp->EnableSlowMotionBullet();
    EXPECT_FALSE(state.ApplyDamage);
    EXPECT_FLOAT_EQ(kit.camera->farClipPlane, 800.0f) << "the target and the base stay in view";
    EXPECT_FALSE(shown(engine.find("HUD")));
    gp->DisableSlowMotionBullet();
    EXPECT_TRUE(state.ApplyDamage);
    // The far plane reads the same during and after the bullet camera, so neither hook may leave
    // it shortened.
    EXPECT_FLOAT_EQ(kit.camera->farClipPlane, 800.0f);
    // Once the mission has ended the HUD stays hidden for the end screens.
    gp->EnableSlowMotionBullet();
    gp->isEnd = true;
    gp->DisableSlowMotionBullet();
    // The mission ended between the two hooks, so the closing hook must not turn damage back on
    // behind the end screens.
    EXPECT_FALSE(state.ApplyDamage);
}

TEST_F(MissionTest, HeadshotBadgeAddsFiveSecondsExceptWithTheKnife) {
    start(Mode::Day, 1);
    confirmObjective();
    const float before = gp->timeCount;
    gp->HeadshotAnim();
    EXPECT_TRUE(engine.log().contains("headshot"));
    EXPECT_NE(engine.find("UiCanvas/headshotObject"), nullptr);
    // No frame runs between the two readings, so the countdown takes nothing off and the
    // difference is the bonus alone.
    EXPECT_NEAR(gp->timeCount, before + 5.0f, 1e-4f);
    seconds(1.6f);
    EXPECT_EQ(engine.find("UiCanvas/headshotObject"), nullptr);
    // The weapon's name decides: with this one the same call leaves the clock alone.
    kit.weaponName = "Knife";
    const float after = gp->timeCount;
    gp->HeadshotAnim();
    EXPECT_FLOAT_EQ(gp->timeCount, after);
}

}  // namespace
}  // namespace game::testing
