/*
 * Checks judgeMission against a table of mission situations. Each row fills a fresh
 * GameConstantsLocal with tallies and flags, passes minimum kills, time and hit points as
 * arguments, and compares the returned verdict. No engine or scene is involved, so a failing row
 * points at the rule itself.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/core/GameConstantsLocal.h"
#include "game/mission/MissionOutcome.h"

namespace game {
namespace {

// The outcome check on its own: tallies, targets, time and hit points in, a verdict out.
struct OutcomeCase {
    // Also becomes the test's name, so it must be unique in the table and use only characters
    // GoogleTest accepts there.
    const char* name;
    // Mind the order: kills put the count before the goal, while helicopters and victims put the
    // goal first.
    int killed, toKill, helis, helisDown, victims, victimsDown, minimumKills;
    bool special, specialDone;
    float time, hitPoints;
    MissionVerdict verdict;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(MissionOutcome, Judges) {
    const OutcomeCase& c = GetParam();
    GameConstantsLocal state;
    state.enemiesKilledCount = c.killed;
    state.enemiesToBeKilled = c.toKill;
    state.helicoptersToBeDestroyed = c.helis;
    state.helicopterDestroyedCount = c.helisDown;
    state.victomToBeKilled = c.victims;
    state.victomKilledCount = c.victimsDown;
    state.SecurityBreaching = c.special;
    state.SecurityBreachingLevelClearedStatus = c.specialDone;
    EXPECT_EQ(judgeMission(state, c.minimumKills, c.time, c.hitPoints), c.verdict);
}

using V = MissionVerdict;
// Neighbouring rows pin the boundaries. Hit points of exactly 50 already give Revive. One target
// down with 4 kills against a minimum of 5 is too early, with 5 it wins. Three helicopters are
// ignored at 3 of 6 kills, due at 6 of 6, and the win comes once all 3 are down.
INSTANTIATE_TEST_SUITE_P(
    Table, MissionOutcome,
    ::testing::Values(
        OutcomeCase{"EnemiesLeft", 1, 2, 0, 0, 0, 0, 0, false, false, 30, 100, V::Running},
        OutcomeCase{"EveryEnemyDown", 2, 2, 0, 0, 0, 0, 0, false, false, 30, 100, V::Won},
        OutcomeCase{"TimeUp", 1, 2, 0, 0, 0, 0, 0, false, false, 0, 100, V::Revive},
        OutcomeCase{"HitPointsAtFifty", 1, 2, 0, 0, 0, 0, 0, false, false, 30, 50, V::Revive},
        OutcomeCase{"SpecialObjectiveWaits", 5, 5, 0, 0, 0, 0, 0, true, false, 30, 100, V::Running},
        OutcomeCase{"SpecialDoneWinsEvenAtTimeUp", 0, 5, 0, 0, 0, 0, 0, true, true, 0, 100, V::Won},
        OutcomeCase{"TargetAfterMinimumKills", 5, 9, 0, 0, 1, 1, 5, false, false, 30, 100, V::Won},
        OutcomeCase{"TargetTooEarly", 4, 9, 0, 0, 1, 1, 5, false, false, 30, 100,
                    V::TargetTooEarly},
        OutcomeCase{"TargetStillStanding", 9, 9, 0, 0, 1, 0, 5, false, false, 30, 100, V::Running},
        OutcomeCase{"HelicoptersBeforeTheKills", 3, 6, 3, 0, 0, 0, 0, false, false, 30, 100,
                    V::Running},
        OutcomeCase{"HelicoptersDueOnceTheKillsAreDone", 6, 6, 3, 0, 0, 0, 0, false, false, 30, 100,
                    V::HelicoptersDue},
        OutcomeCase{"EveryHelicopterDown", 6, 6, 3, 3, 0, 0, 0, false, false, 30, 100, V::Won}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
