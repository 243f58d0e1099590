#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/SharedGameState.h"

namespace game {
namespace {

// The shared state belongs to one game (one engine), lives on an entity that survives scene
// loads, and is the same value for every component that asks.
TEST(SharedGameState, OneValuePerGameThatOutlivesSceneLoads) {
    engine::Engine engine;
    engine.scenes().add("Menu", 0, [](engine::Scene& s) { s.createEntity("Menu"); });
    engine.scenes().add("Mission", 1, [](engine::Scene& s) { s.createEntity("Mission"); });
    ASSERT_TRUE(engine.loadSceneNow("Menu"));
    SharedGameState& first = sharedState(engine);
    EXPECT_EQ(&missionState(engine), &first.mission);
    first.mission.LevelNo = 3;
    first.constants.rewardValue = 3;
    first.Counter = 1;

    ASSERT_TRUE(engine.loadSceneNow("Mission"));
    engine.frame(1.0f / 60);
    SharedGameState& after = sharedState(engine);
    EXPECT_EQ(&after, &first);
    EXPECT_EQ(after.mission.LevelNo, 3);
    EXPECT_EQ(after.constants.rewardValue, 3);
    EXPECT_EQ(after.Counter, 1);
}

TEST(SharedGameState, TwoGamesDoNotShareIt) {
    engine::Engine one;
    engine::Engine two;
    missionState(one).LevelNo = 2;
    missionState(one).SelectedMode = GameConstantsLocal::Mode::Airstrike;
    EXPECT_EQ(missionState(two).LevelNo, 8) << "a new game starts at level 8";
    EXPECT_EQ(missionState(two).SelectedMode, GameConstantsLocal::Mode::Day);
    EXPECT_EQ(sharedState(two).Counter, 0);
}

}  // namespace
}  // namespace game
