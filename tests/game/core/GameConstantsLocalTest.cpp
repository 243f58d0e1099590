/*
 * Checks the shared game state at three moments: as first created, after beginMission, and after a
 * security breach is marked cleared. The level and mode chosen before a mission must survive
 * beginMission, while tallies, targets and breach flags go back to zero or false.
 */
#include <gtest/gtest.h>

#include "game/core/GameConstantsLocal.h"

namespace {

using game::GameConstantsLocal;
using Mode = GameConstantsLocal::Mode;

// A blackboard of its own, as a new game starts with it.
class SharedState : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so changes made in one never reach the next.
    GameConstantsLocal state;
};

TEST_F(SharedState, StartsWithTheLaunchValues) {
    EXPECT_EQ(state.LevelNo, 8) << "a CommandoNight mission entered at launch plays level 8";
    EXPECT_EQ(state.SelectedMode, Mode::Day);
    EXPECT_FALSE(state.ApplyDamage);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::Day), 15);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::Night), 40);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::ChiefRescue), 15);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::CommandoNight), 15);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::Airstrike), 20);
    // The number matters as well as the name, because progress counters are looked up by mode
    // number, where 4 is the air strike.
    EXPECT_EQ(static_cast<int>(Mode::Airstrike), 4);
    EXPECT_STREQ(GameConstantsLocal::modeTitle(Mode::CommandoNight), "Commando Night Assault");
}

TEST_F(SharedState, MissionStartResetsTalliesAndFlagsButNotTheChoice) {
    // Each field gets a value unlike its reset value; a field left at zero would pass even if
    // beginMission forgot it.
    state.LevelNo = 3;
    state.SelectedMode = Mode::Airstrike;
    state.enemiesKilledCount = 7;
    state.victomKilledCount = 1;
    state.enemiesToBeKilled = 9;
    state.helicopterDestroyedCount = 2;
    state.helicoptersToBeDestroyed = 3;
    state.victomToBeKilled = 1;
    state.SecurityBreaching = true;
    state.SecurityBreachingLevelClearedStatus = true;
    state.beginMission();
    EXPECT_EQ(state.enemiesKilledCount, 0);
    EXPECT_EQ(state.victomKilledCount, 0);
    EXPECT_EQ(state.enemiesToBeKilled, 0);
    EXPECT_EQ(state.helicopterDestroyedCount, 0);
    EXPECT_EQ(state.helicoptersToBeDestroyed, 0);
    EXPECT_EQ(state.victomToBeKilled, 0);
    EXPECT_TRUE(state.ApplyDamage);
    EXPECT_FALSE(state.SecurityBreaching);
    EXPECT_FALSE(state.SecurityBreachingLevelClearedStatus);
    EXPECT_EQ(state.LevelNo, 3);
    EXPECT_EQ(state.SelectedMode, Mode::Airstrike);
}

TEST_F(SharedState, SpecialObjectiveFlagOnlyEverGoesUp) {
    // Marked twice on purpose: a flag that toggled would be false again after the second call.
    state.markSecurityBreachCleared();
    state.markSecurityBreachCleared();
    EXPECT_TRUE(state.SecurityBreachingLevelClearedStatus);
    state.beginMission();
    EXPECT_FALSE(state.SecurityBreachingLevelClearedStatus);
}

}  // namespace
