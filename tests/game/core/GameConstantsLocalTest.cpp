#include <gtest/gtest.h>

#include "game/core/GameConstantsLocal.h"

namespace {

using game::GameConstantsLocal;
using Mode = GameConstantsLocal::Mode;

class SharedState : public ::testing::Test {
  protected:
    void SetUp() override { GameConstantsLocal::restoreInitialValues(); }
    void TearDown() override { GameConstantsLocal::restoreInitialValues(); }
};

TEST_F(SharedState, StartsWithTheLaunchValues) {
    EXPECT_EQ(GameConstantsLocal::LevelNo, 8)
        << "a CommandoNight mission entered at launch plays level 8";
    EXPECT_EQ(GameConstantsLocal::SelectedMode, Mode::Day);
    EXPECT_FALSE(GameConstantsLocal::ApplyDamage);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::Day), 15);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::Night), 40);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::ChiefRescue), 15);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::CommandoNight), 15);
    EXPECT_EQ(GameConstantsLocal::levelCount(Mode::Airstrike), 20);
    EXPECT_EQ(static_cast<int>(Mode::Airstrike), 4);
    EXPECT_STREQ(GameConstantsLocal::modeTitle(Mode::CommandoNight), "Commando Night Assault");
}

TEST_F(SharedState, MissionStartResetsTalliesAndFlagsButNotTheChoice) {
    GameConstantsLocal::LevelNo = 3;
    GameConstantsLocal::SelectedMode = Mode::Airstrike;
    GameConstantsLocal::enemiesKilledCount = 7;
    GameConstantsLocal::victomKilledCount = 1;
    GameConstantsLocal::enemiesToBeKilled = 9;
    GameConstantsLocal::helicopterDestroyedCount = 2;
    GameConstantsLocal::helicoptersToBeDestroyed = 3;
    GameConstantsLocal::victomToBeKilled = 1;
    GameConstantsLocal::SecurityBreaching = true;
    GameConstantsLocal::SecurityBreachingLevelClearedStatus = true;
    GameConstantsLocal::resetMissionTallies();
    EXPECT_EQ(GameConstantsLocal::enemiesKilledCount, 0);
    EXPECT_EQ(GameConstantsLocal::victomKilledCount, 0);
    EXPECT_EQ(GameConstantsLocal::enemiesToBeKilled, 0);
    EXPECT_EQ(GameConstantsLocal::helicopterDestroyedCount, 0);
    EXPECT_EQ(GameConstantsLocal::helicoptersToBeDestroyed, 0);
    EXPECT_EQ(GameConstantsLocal::victomToBeKilled, 0);
    EXPECT_TRUE(GameConstantsLocal::ApplyDamage);
    EXPECT_FALSE(GameConstantsLocal::SecurityBreaching);
    EXPECT_FALSE(GameConstantsLocal::SecurityBreachingLevelClearedStatus);
    EXPECT_EQ(GameConstantsLocal::LevelNo, 3);
    EXPECT_EQ(GameConstantsLocal::SelectedMode, Mode::Airstrike);
}

TEST_F(SharedState, SpecialObjectiveFlagOnlyEverGoesUp) {
    GameConstantsLocal::markSecurityBreachCleared();
    GameConstantsLocal::markSecurityBreachCleared();
    EXPECT_TRUE(GameConstantsLocal::SecurityBreachingLevelClearedStatus);
    GameConstantsLocal::resetMissionTallies();
    EXPECT_FALSE(GameConstantsLocal::SecurityBreachingLevelClearedStatus);
}

}  // namespace
