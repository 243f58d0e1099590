#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/bot/MissionAutoPlay.h"
#include "game/core/SceneNames.h"
#include "game/mission/GamePlay.h"
#include "tests/game/frontend/ScreenFixture.h"

namespace game {
namespace {

class MissionAutoPlayTest : public testing::ScreenFixture {};

// A press the mission card does not take (here its OK is briefly not clickable, as under a
// window that is changing size) is made again: the bot never leaves the mission on a still
// screen.
TEST_F(MissionAutoPlayTest, TheMissionCardIsConfirmedEvenWhenTheFirstPressIsLost) {
    bot::MissionAutoPlay::install(engine, /*idle=*/true);
    state.SelectedMode = GameConstantsLocal::Mode::Day;
    state.LevelNo = 1;
    open(scenes::kMission);
    GamePlay* gp = GamePlay::find(engine);
    ASSERT_NE(gp, nullptr);
    ASSERT_TRUE(gp->objectivePanel->activeInHierarchy());
    auto* ok = engine.find("OnClickObjectivePanelOk")->getComponent<engine::Button>();
    ok->interactable = false;
    run(1.5);  // the first press falls while OK takes none
    ASSERT_TRUE(gp->objectivePanel->activeInHierarchy());
    ok->interactable = true;
    run(1.5);
    EXPECT_FALSE(gp->objectivePanel->activeInHierarchy());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace game
