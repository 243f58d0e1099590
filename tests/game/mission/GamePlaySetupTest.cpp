/*
 * Checks what a level has set up before it is played: time limit, rewards, objective text,
 * targets, start position and locked guns. The call to start picks mode and level; the mission
 * then combines the level's row with the character counts of the kit and waits, frozen, until the
 * objective is confirmed. Whatever the setup reads, such as kit.characters or stored values,
 * therefore has to be in place before start. The last two tests cover levels that are refused and
 * cannot be confirmed.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/ProgressKeys.h"
#include "game/hud/TextTyper.h"
#include "tests/game/mission/MissionFixture.h"

namespace game::testing {
namespace {

using Mode = GameConstantsLocal::Mode;

// The expected setup of one level, compared with the widgets and the state right after start.
struct SetupCase {
    const char* name;
    Mode mode;
    int level;
    // The same limit as levelTime, in minutes and seconds: 200 shows as 03:20.
    const char* timeText;
    float levelTime;
    int reward;
    int diamond;
    const char* objective;
    int helicopters;
    // Not implied by the helicopter target: Airstrike 4 and 5 both ask for two helicopters, but
    // only level 4 shows the box from the start.
    bool countBoxAtStart;
    // Follows the level's row and not the wording of its objective: ChiefRescue 8 and
    // CommandoNight 8 share one text, yet only the first has a minimum of 7.
    int minimumKills;
    int picture;  // -1: none
};

void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.name;
}

class GamePlaySetup : public MissionTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(GamePlaySetup, AppliesTheLevelRowOfItsMode) {
    const SetupCase& c = GetParam();
    start(c.mode, c.level);
    EXPECT_EQ(gp->hud.TimeText->text, c.timeText);
    EXPECT_FLOAT_EQ(gp->levelTime, c.levelTime);
    EXPECT_FLOAT_EQ(gp->timeCount, c.levelTime);
    EXPECT_EQ(gp->levelReward, c.reward);
    EXPECT_EQ(gp->levelRewardDiamond, c.diamond);
    // Reads the typer's message, which holds the whole text at once, while the visible text still
    // grows letter by letter.
    EXPECT_EQ(gp->missionStatementTyper->message, c.objective);
    EXPECT_EQ(gp->missionStatementPaused->text, std::string("Objective\n") + c.objective);
    EXPECT_EQ(state.helicoptersToBeDestroyed, c.helicopters);
    EXPECT_EQ(shown(gp->countBox), c.countBoxAtStart);
    EXPECT_EQ(gp->minimumKillsRequired, c.minimumKills);
    // At most one of the seven pictures may show. A picture of -1 equals no index, so all of them
    // have to be hidden then.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shown(gp->newEnemiesImages[static_cast<size_t>(i)]), i == c.picture) << i;
    // Frozen until the objective is confirmed.
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(kit.paused);
    // The flag is also true before the mission begins, so on its own it does not tell that a
    // mission has been played.
    EXPECT_TRUE(gp->isEnd);
    EXPECT_TRUE(shown(gp->objectivePanel));
}

// The objectives are compared byte for byte, and some use a curly apostrophe while others use a
// straight one, so the two must not be swapped.
INSTANTIATE_TEST_SUITE_P(
    Levels, GamePlaySetup,
    ::testing::Values(
        SetupCase{"Day1", Mode::Day, 1, "00:40", 40, 300, 0, "Kill 2 Enemy To Complete Your Task.",
                  0, false, 0, -1},
        SetupCase{"Night1", Mode::Night, 1, "03:20", 200, 300, 0,
                  "Get your top position in the Dark and clear the front side of the base. Kill "
                  "number of enemies with in this night strike.",
                  0, false, 0, -1},
        SetupCase{"Airstrike4", Mode::Airstrike, 4, "01:40", 100, 800, 0,
                  "It’s Show Time destroy terrorists 2 Helicopter with your assault Gun also Kill "
                  "7 Terrorists.",
                  2, true, 0, -1},
        SetupCase{"Airstrike5", Mode::Airstrike, 5, "01:50", 110, 900, 1,
                  "It's time to move! Clear the mountains and ground from enemies kill 6 Enemies "
                  "and take down 2 choppers.",
                  2, false, 0, -1},
        SetupCase{"ChiefRescue8", Mode::ChiefRescue, 8, "02:10", 130, 1200, 0,
                  "Hey soldier it’s time to find a way to enter from main entrance kills at least "
                  "7 Guards to reach your position.",
                  0, false, 7, 6},
        SetupCase{"CommandoNight8", Mode::CommandoNight, 8, "02:10", 130, 1200, 0,
                  "Hey soldier it’s time to find a way to enter from main entrance kills at least "
                  "7 Guards to reach your position.",
                  0, false, 0, -1},
        SetupCase{"Day3Diamond", Mode::Day, 3, "01:20", 80, 500, 1,
                  "Kill 4 Enemies – Blast Oil Drum and Unlock Door.", 0, false, 0, -1},
        SetupCase{"Night37", Mode::Night, 37, "08:00", 480, 2500, 0,
                  "Targets building top snipers in night view and enemies from a distance but "
                  "complete level within given time otherwise you will be detected. Kill almost 8 "
                  "enemies with main target.",
                  0, false, 8, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionTest, MissionNumberHasTwoSpacesAndTheObjectiveTypesWhileFrozen) {
    start(Mode::Day, 7);
    EXPECT_EQ(gp->missionNo->text, "Mission  7");
    // The game is frozen (time scale 0) while the objective types out.
    seconds(1.0f);
    const std::string typed = gp->missionStatementTyper->textComp->text;
    EXPECT_GT(typed.size(), 5u);
    // A second of typing need not finish the statement, so the visible text only has to be its
    // beginning: rfind with position 0 matches at the very start or not at all.
    EXPECT_EQ(gp->missionStatementString.rfind(typed, 0), 0u);
}

TEST_F(MissionTest, PlacesThePlayerAtTheStartPointAndSwitchesOnOnlyThatGroup) {
    start(Mode::ChiefRescue, 4);
    // Start points and level groups are indexed from 0, so level 4 uses child 3 of both.
    EXPECT_EQ(gp->player->transform().position(),
              gp->positionManagerChiefRescueMode->child(3)->transform().position());
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(gp->levelManagerChiefRescueMode->child(i)->activeSelf(), i == 3) << i;
    // The group of the same number under levelManager is not this mode's and has to stay off as
    // well.
    EXPECT_FALSE(gp->levelManager->child(3)->activeSelf());
}

TEST_F(MissionTest, CountsVictimsOnTopOfTheFixedLateTarget) {
    // The one victim found here and the one fixed for the late target add up to 2, while the nine
    // enemies are taken over unchanged.
    kit.characters = {1, 9};
    start(Mode::Day, 19);  // no Day row 19 content exists, but the table row does
    EXPECT_EQ(state.victomToBeKilled, 2);
    EXPECT_EQ(state.enemiesToBeKilled, 9);
    EXPECT_TRUE(gp->level19Check);
}

TEST_F(MissionTest, PlainLevelHasNoVictimOrHelicopterTarget) {
    kit.characters = {0, 4};
    start(Mode::Day, 2);
    EXPECT_EQ(state.victomToBeKilled, 0);
    EXPECT_EQ(state.helicoptersToBeDestroyed, 0);
    EXPECT_EQ(state.enemiesToBeKilled, 4);
}

TEST_F(MissionTest, LocksTheGunsThePlayerDoesNotOwnAndSetsSilencers) {
    engine.store().setInt("Warden", 1);
    engine.store().setInt("KestrelSilencerEnable", 1);
    // Only a stored 1 switches a silencer on. This 2 leaves its gun without one, just like a gun
    // with no stored value.
    engine.store().setInt("ViperSilencerEnable", 2);
    engine.store().setInt(keys::kSelectedVehicle, 1);
    start(Mode::Day, 1);
    engine::Entity* buttons = gp->selectGunPanel->child(0);
    // The panel holds two children more than there are guns, so the loop below is bounded by
    // guns.size() and not by the child count.
    ASSERT_EQ(buttons->childCount(), guns.size() + 2);
    EXPECT_TRUE(buttons->child(0)->getComponent<engine::Button>()->interactable);
    // The second child of a gun's button is its lock, which shows exactly when the button cannot
    // be pressed.
    EXPECT_FALSE(buttons->child(0)->child(1)->activeSelf());
    for (size_t i = 1; i < guns.size(); ++i) {
        EXPECT_FALSE(buttons->child(i)->getComponent<engine::Button>()->interactable) << i;
        EXPECT_TRUE(buttons->child(i)->child(1)->activeSelf()) << i;
    }
    // The keys are weapon numbers, which start at 2 for the first gun.
    EXPECT_EQ(kit.silent, (std::map<int, bool>{{2, false}, {3, true}, {4, false}}));
    // The stored selection becomes the index independently of the locks; gun 1 is locked in this
    // setup.
    EXPECT_EQ(gp->selectedWeaponIndex, 1);
}

TEST_F(MissionTest, ConfirmingTheObjectiveStartsTheMissionAndTheTrainHorn) {
    start(Mode::Day, 1);
    confirmObjective();
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(kit.paused);
    EXPECT_FALSE(gp->isEnd);
    EXPECT_FALSE(shown(gp->objectivePanel));
    // One delayed call is waiting after the confirmation: the train horn.
    EXPECT_EQ(gp->pendingInvokeCount(), 1u);
}

}  // namespace
// A level with nothing to kill or do is refused, never won: its panel says which level it is,
// the OK button does not start it, and no reward is paid.
TEST_F(MissionTest, ALevelWithNothingToKillOrDoIsRefusedNotWon) {
    // With no victims and no enemies, a tally of zero kills out of zero would already look
    // complete, which is why the level has to be refused.
    kit.characters = {0, 0};
    start(Mode::Night, 5);
    EXPECT_EQ(gp->missionStatementTyper->message, "Mode night, level 5 has nothing to kill or do.");
    ASSERT_FALSE(engine.log().lines().empty());
    bool logged = false;
    // The reason may stand among other log lines, so all of them are searched for it.
    for (const auto& line : engine.log().lines())
        logged = logged ||
                 line.find("Mode night, level 5 has nothing to kill or do") != std::string::npos;
    EXPECT_TRUE(logged);
    gp->OnClickObjectivePanelOk();
    // Ten seconds of frames are longer than the seven-second victory sequence, so a win on its way
    // would have shown its panel by now.
    for (int i = 0; i < 600; ++i) engine.frame(1.0f / 60);
    EXPECT_TRUE(gp->isEnd);
    EXPECT_FALSE(gp->levelClearedPanel->activeInHierarchy());
    EXPECT_EQ(engine.store().getInt(keys::kCurrentCash), 0);
}

TEST_F(MissionTest, ALevelWhoseContentGroupIsMissingIsRefused) {
    // Four enemies are reported, so the refusal can only come from the missing content and not
    // from a lack of targets.
    kit.characters = {0, 4};
    start(Mode::Night, 41);
    EXPECT_EQ(gp->missionStatementTyper->message, "Mode night, level 41 has no content.");
    gp->OnClickObjectivePanelOk();
    EXPECT_TRUE(gp->isEnd);
}

}  // namespace game::testing
