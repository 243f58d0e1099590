#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunFixture.h"

// A phone player's game on the real binary: the bot plays every Day mission with fingers only,
// on the mission's touch controls (a stick, the look pad and FIRE held at once), and wins it.
namespace {

class TouchPlay : public ::testing::TestWithParam<int> {};

TEST_P(TouchPlay, ADayMissionIsWonWithTouchAlone) {
    TempDir dir;
    const GameRun run = runGame("--headless --data-dir " + dir.path().string() +
                                    " --mode day --level " + std::to_string(GetParam()) +
                                    " --autoplay touch --until-outcome --seconds 200 --report -",
                                dir);
    EXPECT_EQ(run.exitCode, 0) << "0: won\n" << run.err << run.out;
    EXPECT_EQ(reportField(run.out, "outcome"), "\"won\"");
}

INSTANTIATE_TEST_SUITE_P(Day, TouchPlay, ::testing::Range(1, 16),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(TouchPlayOptions, TheBotsOnlyModesAreNamed) {
    TempDir dir;
    const GameRun run = runGame("--headless --autoplay fingers --seconds 1", dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--autoplay"), std::string::npos) << run.err;
}

}  // namespace
