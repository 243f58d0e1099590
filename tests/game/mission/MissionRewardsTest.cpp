/*
 * Checks what clearedRewards returns for a cleared level: the reward text, whether the Next button
 * is hidden, and which mode is unlocked. Each row gives mode, level, cash and diamonds and lists
 * the expected fields. The function is called directly, so nothing is stored or displayed here.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/mission/MissionRewards.h"

namespace game {
namespace {

using Mode = GameConstantsLocal::Mode;

// The cleared panel's reward text and what a mode's last level opens.
struct RewardCase {
    const char* name;
    Mode mode;
    int level, cash, diamonds;
    // Compared to the character, line breaks and spaces included; the last Night level, for one,
    // has a space before "Reward".
    const char* statement;
    bool hideNext;
    // Empty when the level opens no mode.
    const char* unlockKey;
    // Can be empty even when a key is set: Day 15 unlocks ChiefRescueMode but expects no panel
    // text.
    const char* panel;
    // Looked at only when the panel text is not empty; in the other rows Mode::Day is a filler.
    Mode button;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class ClearedRewardsTable : public ::testing::TestWithParam<RewardCase> {};

TEST_P(ClearedRewardsTable, TellsAndOpens) {
    const RewardCase& c = GetParam();
    const ClearedRewards r = clearedRewards(c.mode, c.level, c.cash, c.diamonds);
    EXPECT_EQ(r.cashEarnStatement, c.statement);
    EXPECT_EQ(r.hideNextButton, c.hideNext);
    EXPECT_EQ(r.unlockKey, c.unlockKey);
    EXPECT_EQ(r.modeUnlockStatement, c.panel);
    // Without panel text the row makes no claim about the button, so its value is left unchecked.
    if (*c.panel) {
        EXPECT_EQ(r.unlockButton, c.button);
    }
}

// The rows mark where each mode ends. Airstrike hides Next at both 15 and 20 and gives the same
// NightMode key each time, while Night 15 goes on and only its level 40 row hides Next. Commando
// Night 15 hides Next yet keeps the plain cash sentence and unlocks nothing. Airstrike 17 opens no
// mode, so with 2200 cash and 1 diamond it keeps the diamond sentence.
INSTANTIATE_TEST_SUITE_P(
    Table, ClearedRewardsTable,
    ::testing::Values(
        RewardCase{"DayOne", Mode::Day, 1, 300, 0, "You Have earned 300 cash.", false, "", "",
                   Mode::Day},
        RewardCase{"DiamondLevel", Mode::Day, 3, 500, 1, "You Have earned 500 cash and 1 Diamond.",
                   false, "", "", Mode::Day},
        RewardCase{"LastDayLevel", Mode::Day, 15, 1850, 0,
                   "Congratulations\nYou Have unlocked Commando Rescue assault Mission "
                   "Successfully\nReward 1850 cash.",
                   true, "ChiefRescueMode", "", Mode::Day},
        RewardCase{"LastRescueLevel", Mode::ChiefRescue, 15, 1850, 0,
                   "Congratulations\nYou Have unlocked Aerial Strike assault Mission "
                   "Successfully\nReward 1850 cash.",
                   true, "AirstrikeMode",
                   "You Have unlocked Aerial Strike assault Mission Successfully", Mode::Airstrike},
        RewardCase{"LastCommandoNightLevelKeepsTheText", Mode::CommandoNight, 15, 1850, 0,
                   "You Have earned 1850 cash.", true, "", "", Mode::Day},
        RewardCase{"AirstrikeFifteenUnlocksNight", Mode::Airstrike, 15, 1850, 0,
                   "Congratulations\nYou Have unlocked Night assault Mission Successfully\nReward "
                   "1850 cash.",
                   true, "NightMode", "You Have unlocked Night assault Mission Successfully",
                   Mode::Night},
        RewardCase{"AirstrikeTwentyUnlocksNightAgain", Mode::Airstrike, 20, 2550, 0,
                   "Congratulations\nYou Have unlocked Night assault Mission Successfully\nReward "
                   "2550 cash.",
                   true, "NightMode", "You Have unlocked Night assault Mission Successfully",
                   Mode::Night},
        RewardCase{"NightFifteenIsNotLast", Mode::Night, 15, 1200, 0, "You Have earned 1200 cash.",
                   false, "", "", Mode::Day},
        RewardCase{"LastNightLevel", Mode::Night, 40, 2550, 0,
                   "Congratulations\nYou Have Rescued Commando Successfully\n Reward 2550 cash.",
                   true, "", "", Mode::Day},
        RewardCase{"UnlockTextReplacesTheDiamondText", Mode::Airstrike, 17, 2200, 1,
                   "You Have earned 2200 cash and 1 Diamond.", false, "", "", Mode::Day}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
