#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/GameSounds.h"
#include "game/mission/GamePlay.h"
#include "game/scenes/MissionScene.h"
#include "kit/FPSPlayer.h"

namespace game {
namespace {

using G = GameConstantsLocal;
using Mode = GameConstantsLocal::Mode;

struct RealLevel {
    const char* name;
    Mode mode;
    int level;
    int enemies, victims, helicopters;
    bool securityBreaching;
};
void PrintTo(const RealLevel& c, std::ostream* os) {
    *os << c.name;
}

// The real mission scene, set up for one level of one mode.
class MissionScene : public ::testing::TestWithParam<RealLevel> {
  protected:
    engine::Engine engine;
    void TearDown() override { G::restoreInitialValues(); }
};

TEST_P(MissionScene, SetsTheLevelUpFromItsContent) {
    const RealLevel& c = GetParam();
    addGameSounds(engine.audio());
    G::SelectedMode = c.mode;
    G::LevelNo = c.level;
    engine.scenes().add("Mission", 5, buildMissionScene);
    ASSERT_TRUE(engine.loadSceneNow("Mission"));
    engine.frame(1.0f / 60);
    GamePlay* gp = GamePlay::find(engine);
    ASSERT_NE(gp, nullptr) << engine.log().lines().back();
    EXPECT_EQ(G::enemiesToBeKilled, c.enemies);
    EXPECT_EQ(G::victomToBeKilled, c.victims);
    EXPECT_EQ(G::helicoptersToBeDestroyed, c.helicopters);
    EXPECT_EQ(G::SecurityBreaching, c.securityBreaching);
    // The player stands at the level's start point, frozen on the objective panel.
    kit::FPSPlayer* player = kit::FPSPlayer::find(engine);
    ASSERT_NE(player, nullptr);
    engine::Entity* starts = c.mode == Mode::Day         ? gp->positionManager
                             : c.mode == Mode::Airstrike ? gp->positionManagerAirstrikeMode
                                                         : gp->positionManagerChiefRescueMode;
    const glm::vec3 start = starts->child(static_cast<size_t>(c.level - 1))->transform().position();
    EXPECT_LT(glm::distance(player->transform().position(), start), 0.5f);
    EXPECT_TRUE(player->paused);
    EXPECT_TRUE(gp->objectivePanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MissionScene,
    ::testing::Values(RealLevel{"Day1", Mode::Day, 1, 2, 0, 0, false},
                      RealLevel{"Day7Monster", Mode::Day, 7, 5, 0, 0, true},
                      RealLevel{"Rescue3MainTarget", Mode::ChiefRescue, 3, 6, 1, 0, false},
                      RealLevel{"Rescue11SecurityRoom", Mode::ChiefRescue, 11, 6, 0, 0, true},
                      RealLevel{"CommandoNight11", Mode::CommandoNight, 11, 6, 0, 0, false},
                      RealLevel{"Airstrike6", Mode::Airstrike, 6, 4, 0, 3, false},
                      RealLevel{"Airstrike20", Mode::Airstrike, 20, 18, 0, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
