#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "tests/app/RunFixture.h"

// Inputs a script, a player or a damaged install can hand the game. Each one ends the run
// with exit code 2 and one line on stderr naming the fault, with nothing raw from the input
// that could split the line or act on a terminal.
namespace {

namespace fs = std::filesystem;

// A copy of the game's data whose file `name` has `from` replaced by `to`.
std::string brokenAssets(const TempDir& dir, const std::string& name, const std::string& from,
                         const std::string& to) {
    const fs::path assets = dir.path() / "assets";
    fs::copy(fs::path(RIDGELINE_BINARY).parent_path() / "assets", assets,
             fs::copy_options::recursive);
    const fs::path file = assets / name;
    std::string text = readFile(file.string());
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << name << " no longer holds " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
    return assets.string();
}

struct FaultCase {
    const char* name;
    // The arguments after --headless, given the run's folder.
    std::function<std::string(const TempDir&)> args;
    const char* fault;  // must appear in the one line
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class FaultExit : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultExit, IsOneLineAndExitCodeTwo) {
    TempDir dir;
    const GameRun run = runGame("--headless --frames 3 --data-dir " +
                                    (dir.path() / "data").string() + " " + GetParam().args(dir),
                                dir);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    size_t breaks = 0;
    for (const char c : run.err) {
        breaks += c == '\n' ? 1 : 0;
        EXPECT_FALSE(c != '\n' && static_cast<unsigned char>(c) < 0x20) << run.err;
    }
    EXPECT_EQ(breaks, 1u) << run.err;
    EXPECT_NE(run.err.find(GetParam().fault), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FaultExit,
    testing::Values(
        FaultCase{"ReportToAFullDevice", [](const TempDir&) { return "--report /dev/full"; },
                  "cannot write the report to /dev/full"},
        FaultCase{"LogToAFullDevice", [](const TempDir&) { return "--log /dev/full"; },
                  "log: cannot write to /dev/full (No space left on device)"},
        FaultCase{"InputIsAFolder", [](const TempDir& d) { return "--input " + d.path().string(); },
                  "(not a file)"},
        FaultCase{"InputWithoutEnd", [](const TempDir&) { return "--input /dev/zero"; },
                  "cannot read input script /dev/zero (not a file)"},
        FaultCase{
            "ScriptWithATerminalEscape",
            [](const TempDir& d) { return "--input " + d.file("script.txt", "1 \x1b[2Jwipe x\n"); },
            "unknown event \"\\x1B[2Jwipe\""},
        FaultCase{"ScriptEventAtInfinity",
                  [](const TempDir& d) {
                      return "--input " + d.file("script.txt", "1e999 click OnClickPlay\n");
                  },
                  "time \"1e999\" is not a number of seconds"},
        FaultCase{"PriceBeyondADouble",
                  [](const TempDir& d) {
                      return "--assets " +
                             brokenAssets(d, "guns.json", "\"price\": 1200", "\"price\": 1e999");
                  },
                  "guns.json: is not valid JSON"},
        FaultCase{"RingOfAHundredMillionPoints",
                  [](const TempDir& d) {
                      return "--assets " + brokenAssets(d, "levels/Airstrike.json",
                                                        "\"ringPoints\": 8",
                                                        "\"ringPoints\": 100000000");
                  },
                  "Airstrike.json: levels[2].wave[0].ringPoints: is 100000000, outside 3..64"},
        FaultCase{"LevelNumberBeyond32Bits",
                  [](const TempDir& d) {
                      return "--assets " + brokenAssets(d, "levels/Day.json", "\"level\": 1,",
                                                        "\"level\": 4294967297,");
                  },
                  "Day.json: levels[0].level: is 4294967297, outside 1..1000"},
        FaultCase{"RewardThatCostsMoney",
                  [](const TempDir& d) {
                      return "--assets " + brokenAssets(d, "levels/levelTable.json",
                                                        "\"cash\": 300", "\"cash\": -300");
                  },
                  "levelTable.json: shared[0].cash: is -300, outside 0..1000000"},
        FaultCase{"UnknownLevelKeyWithALineBreak",
                  [](const TempDir& d) {
                      return "--assets " +
                             brokenAssets(d, "levels/levelTable.json", "\"cash\": 300",
                                          "\"cash\": 300, \"day\": {\"odd\\nkey\": 1}");
                  },
                  "unknown setting \"odd\\x0Akey\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A window that starts on the splash reads the game's files while it opens and only then
// hears of a fault: the game still stops with the same one line and exit code 2.
TEST(FaultExitInAWindow, ABrokenLevelFileStopsTheGameRightAfterTheFirstFrame) {
    TempDir dir;
    const std::string log = (dir.path() / "run.log").string();
    const std::string assets =
        brokenAssets(dir, "levels/Day.json", "\"level\": 1,", "\"level\": 4294967297,");
    const GameRun run = runGame("--frames 30 --log " + log + " --data-dir " +
                                    (dir.path() / "data").string() + " --assets " + assets,
                                dir,
                                "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null XDG_STATE_HOME=" +
                                    (dir.path() / "state").string() +
                                    " XDG_CONFIG_HOME=" + (dir.path() / "config").string());
    if (run.err.find("cannot make an OpenGL") != std::string::npos ||
        run.err.find("cannot start the video") != std::string::npos)
        GTEST_SKIP() << "no GL context can be made here";
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("Day.json: levels[0].level: is 4294967297, outside 1..1000"),
              std::string::npos)
        << run.err;
    const std::string written = readFile(log);
    EXPECT_NE(written.find("first frame at "), std::string::npos) << written;
    EXPECT_EQ(written.find("[frame 2 "), std::string::npos) << "no frame after the first";
}

}  // namespace

// With no display to reach, SDL would fall back on drawing into memory: the game then played
// on with no window and ended with exit code 0. It must say there is no screen instead.
TEST(FaultExitInAWindow, NoDisplayToReachIsAnErrorNotARunWithNothingOnScreen) {
    if (fs::exists("/dev/dri/card0")) GTEST_SKIP() << "a console display may answer here";
    TempDir dir;
    const std::string log = (dir.path() / "run.log").string();
    const GameRun run =
        runGame("--frames 30 --log " + log + " --data-dir " + (dir.path() / "data").string(), dir,
                "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" +
                    (dir.path() / "no-runtime").string() +
                    " ALSOFT_DRIVERS=null XDG_STATE_HOME=" + (dir.path() / "state").string());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("ridgeline: no display answered (DISPLAY unset, WAYLAND_DISPLAY unset)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(log).find("first frame"), std::string::npos) << "nothing was drawn";
}
