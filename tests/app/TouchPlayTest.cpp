#include <gtest/gtest.h>

#include <string>

#include "tests/app/RunFixture.h"

// A phone player's game on the real binary: the bot plays a Day mission with fingers only, on
// the mission's touch controls, and wins it.
namespace {

TEST(TouchPlay, ADayMissionIsWonWithTouchAlone) {
    TempDir dir;
    const GameRun run = runGame("--headless --data-dir " + dir.path().string() +
                                    " --mode day --level 2 --autoplay touch --until-outcome "
                                    "--seconds 200 --report -",
                                dir);
    EXPECT_EQ(run.exitCode, 0) << "0: won\n" << run.err << run.out;
    EXPECT_EQ(reportField(run.out, "outcome"), "\"won\"");
}

TEST(TouchPlay, TheBotsOnlyModesAreNamed) {
    TempDir dir;
    const GameRun run = runGame("--headless --autoplay fingers --seconds 1", dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--autoplay"), std::string::npos) << run.err;
}

}  // namespace
