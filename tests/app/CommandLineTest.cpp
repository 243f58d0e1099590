/*
 * Tests the command line at two levels. The CommandLine tests call parseCommandLine directly and
 * look at the options or the error message it gives. The GameBinary tests run the built game
 * through runGame and judge it from outside, by exit code, standard output, error output and log.
 * Where a run gets `--report -`, its standard output is parsed as JSON. Runs that load the game
 * get a temporary folder as data folder, so saved progress from elsewhere can't change the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Version.h"
#include "tests/app/RunFixture.h"

namespace {

using nlohmann::json;

// All the options go in at once, each with a value of its own, so one stored in another's field
// would show.
TEST(CommandLine, ReadsEveryOption) {
    const char* argv[] = {"ridgeline", "--headless", "--data-dir", "/tmp/d",   "--scene",
                          "MainMenu",  "--seed",     "42",         "--frames", "10",
                          "--seconds", "2.5",        "--input",    "in.txt",   "--report",
                          "-",         "--log",      "log.txt"};
    app::AppOptions o;
    const auto r = app::parseCommandLine(static_cast<int>(std::size(argv)), argv, o);
    // ASSERT, not EXPECT: after a failed parse the fields below mean little, and `*o.seconds`
    // could read a value that was never set.
    ASSERT_EQ(r.status, app::ParseResult::Status::Run) << r.message;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 10);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.reportFile, "-");
    EXPECT_EQ(o.logFile, "log.txt");
}

TEST(CommandLine, ShadowsFollowTheGraphicsCardUnlessAsked) {
    // Puts the program name in front, as a real argv has it, and parses into fresh options each
    // time so that no setting carries over to the next call.
    const auto parse = [](std::vector<const char*> argv) {
        argv.insert(argv.begin(), "ridgeline");
        app::AppOptions o;
        const auto r = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o);
        // EXPECT is needed here: ASSERT returns without a value, which does not compile in a
        // lambda that returns one.
        EXPECT_EQ(r.status, app::ParseResult::Status::Run) << r.message;
        return o.shadows;
    };
    EXPECT_EQ(parse({}), app::AppOptions::Shadows::Auto);
    EXPECT_EQ(parse({"--shadows", "on"}), app::AppOptions::Shadows::On);
    EXPECT_EQ(parse({"--shadows", "off"}), app::AppOptions::Shadows::Off);
}

// One row of the error table. `name` becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores; `message` is a piece of text the error has to contain.
struct BadArgs {
    const char* name;
    std::vector<const char*> argv;
    const char* message;
};

// GoogleTest finds this by its name and argument type and prints the row's name on failure;
// without it the struct would be dumped as bytes.
void PrintTo(const BadArgs& b, std::ostream* os) {
    *os << b.name;
}

class CommandLineErrors : public ::testing::TestWithParam<BadArgs> {};

TEST_P(CommandLineErrors, AreOneLine) {
    std::vector<const char*> argv{"ridgeline"};
    argv.insert(argv.end(), GetParam().argv.begin(), GetParam().argv.end());
    app::AppOptions o;
    const auto r = app::parseCommandLine(static_cast<int>(argv.size()), argv.data(), o);
    EXPECT_EQ(r.status, app::ParseResult::Status::Error);
    // The message itself must hold no line break; the binary test further down counts the one that
    // ends the printed line.
    EXPECT_EQ(r.message.find('\n'), std::string::npos);
    // A substring search, so a row may give the whole complaint or just the option to be blamed.
    EXPECT_NE(r.message.find(GetParam().message), std::string::npos) << r.message;
}

// Rows with only an option as message, such as SecondsNegative, check that the right option is
// named and leave the wording free. SeedTooLarge is 2^32, one past the largest unsigned 32-bit
// value. The lambda at the end names each test after its row, as in AreOneLine/FramesZero.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadArgs{"UnknownOption", {"--bogus"}, "--bogus"},
        BadArgs{"FramesNotANumber",
                {"--frames", "ten"},
                "--frames: \"ten\" is not a positive whole number"},
        BadArgs{"FramesZero", {"--frames", "0"}, "--frames: \"0\" is not a positive whole number"},
        // One past the largest signed 64-bit count would wrap to a negative one.
        BadArgs{"FramesBeyondInt64",
                {"--frames", "9223372036854775808"},
                "--frames: \"9223372036854775808\" is not a positive whole number"},
        BadArgs{"SensitivityNotANumber",
                {"--mouse-sensitivity", "nan"},
                "--mouse-sensitivity: \"nan\" is not a number from 0.001 to 10"},
        BadArgs{"SensitivityInfinite",
                {"--mouse-sensitivity", "inf"},
                "--mouse-sensitivity: \"inf\" is not a number from 0.001 to 10"},
        BadArgs{"SensitivityTooHigh", {"--mouse-sensitivity", "11"}, "--mouse-sensitivity"},
        // An empty folder would quietly mean the player's own progress.
        BadArgs{"EmptyDataDir", {"--data-dir", ""}, "--data-dir: \"\" is not a folder"},
        BadArgs{"SecondsNegative", {"--seconds", "-3"}, "--seconds"},
        BadArgs{"SecondsNotANumber",
                {"--seconds", "nan"},
                "--seconds: \"nan\" is not a positive number"},
        BadArgs{"SeedTooLarge",
                {"--seed", "4294967296"},
                "--seed: \"4294967296\" is not a whole number"},
        BadArgs{"SceneWithoutName", {"--scene"}, "--scene"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameBinary, BadInputExitsWithCodeTwoAndOneLine) {
    TempDir dir;
    // The failures come from different depths: an unknown option, a bad value, a scene that does
    // not exist and an input script with a bad line. All must end the same way.
    for (const std::string& args :
         std::vector<std::string>{"--bogus", "--headless --frames x",
                                  "--headless --scene Nowhere --data-dir " + dir.path().string(),
                                  "--headless --input " + dir.file("bad.txt", "1 jump\n") +
                                      " --data-dir " + dir.path().string()}) {
        const auto run = runGame(args, dir);
        EXPECT_EQ(run.exitCode, 2) << args;
        // Exactly one line break means one finished line: none would be a missing or unended
        // message, two would be extra output.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    }
}

TEST(GameBinary, VersionAnswersWithTheProjectVersion) {
    TempDir dir;
    const auto run = runGame("--version", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(run.out.rfind("ridgeline ", 0), 0u) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_NE(run.out.find(app::kVersion), std::string::npos) << run.out;
}

// Data the player points at explicitly is used or refused, never swapped for another copy.
TEST(GameBinary, AssetsElsewhereAreUsedOrRefusedByName) {
    TempDir dir;
    // The folder is never created, and the error must name it as given rather than fall back to
    // the assets beside the binary.
    const auto missing = runGame("--headless --frames 1 --assets " + dir.path().string() +
                                     "/nowhere --data-dir " + dir.path().string(),
                                 dir);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find(dir.path().string() + "/nowhere holds no guns.json"),
              std::string::npos)
        << missing.err;

    // The copy is made from the assets that sit next to the game binary, so it is complete until
    // its catalogue is overwritten.
    const auto copy = dir.path() / "data";
    std::filesystem::copy(std::filesystem::path(RIDGELINE_BINARY).parent_path() / "assets", copy,
                          std::filesystem::copy_options::recursive);
    // A broken catalogue in the chosen copy shows that copy is the one read.
    std::ofstream(copy / "guns.json") << "{";
    // The unnamed stream above closes at the end of its statement, so the broken catalogue is on
    // disk before the game starts.
    const auto chosen = runGame(
        "--headless --frames 1 --assets " + copy.string() + " --data-dir " + dir.path().string(),
        dir);
    EXPECT_EQ(chosen.exitCode, 2);
    EXPECT_NE(chosen.err.find((copy / "guns.json").string()), std::string::npos) << chosen.err;
    // The same copy, now named by the environment variable with no --assets option, must be
    // refused in the same way.
    const auto byEnvironment = runGame("--headless --frames 1 --data-dir " + dir.path().string(),
                                       dir, "RIDGELINE_ASSETS=" + copy.string());
    EXPECT_EQ(byEnvironment.exitCode, 2);
    EXPECT_NE(byEnvironment.err.find((copy / "guns.json").string()), std::string::npos)
        << byEnvironment.err;
}

TEST(GameBinary, SplashForTwoSecondsThenTheMainMenu) {
    TempDir dir;
    const std::string common = "--headless --report - --data-dir " + dir.path().string();
    // Two seconds must still end on the splash and four on the menu, which puts the change between
    // the two without fixing its exact frame.
    const auto early = runGame(common + " --seconds 2", dir);
    ASSERT_EQ(early.exitCode, 0) << early.err;
    EXPECT_EQ(json::parse(early.out)["scene"], "Splash");
    const auto later = runGame(common + " --seconds 4", dir);
    ASSERT_EQ(later.exitCode, 0) << later.err;
    const json report = json::parse(later.out);
    EXPECT_EQ(report["scene"], "MainMenu");
    // Four seconds in 240 frames: a headless run steps 1/60 of a second per frame.
    EXPECT_EQ(report["frames"], 240);
    // Only the presence of these fields is checked. They are keys of the report, so their spelling
    // has to match it exactly, odd as some of it looks.
    for (const char* field :
         {"simSeconds", "timeScale", "LevelNo", "enemiesToBeKilled", "helicoptersToBeDestroyed",
          "enemiesKilledCount", "helicopterDestroyedCount", "victomToBeKilled", "victomKilledCount",
          "maxLevels", "maxLevelsNightMode", "maxLevelsAirStrike", "ApplyDamage",
          "SecurityBreaching", "SecurityBreachingLevelClearedStatus", "SelectedMode"})
        EXPECT_TRUE(report.contains(field)) << field;
    EXPECT_EQ(report["LevelNo"], 8);
}

// Without --level a mission plays the level a new game holds: level 8, as a Commando Night
// mission entered straight after launch does; --level still chooses.
TEST(GameBinary, AModeWithoutALevelPlaysTheLevelTheGameHoldsAtLaunch) {
    TempDir dir;
    const std::string common =
        "--headless --seconds 1 --report - --data-dir " + dir.path().string();
    // No --level here, and the data folder is new, so the 8 can't come from saved progress.
    const auto held = runGame(common + " --mode commando-night", dir);
    ASSERT_EQ(held.exitCode, 0) << held.err;
    EXPECT_EQ(json::parse(held.out)["level"], 8);
    EXPECT_EQ(json::parse(held.out)["LevelNo"], 8);
    EXPECT_EQ(json::parse(held.out)["mode"], "commando-night");
    // Runs in the same data folder as the one before; the level asked for must win over the held
    // one.
    const auto chosen = runGame(common + " --mode commando-night --level 3", dir);
    ASSERT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(json::parse(chosen.out)["level"], 3);
}

TEST(GameBinary, ScriptedClicksOnTheSoundButton) {
    TempDir dir;
    const std::string base = "--headless --seconds 5 --report - --data-dir " + dir.path().string();
    // The click is timed at 3.5 seconds, after the splash has given way to the menu that holds the
    // button.
    const auto once =
        runGame(base + " --input " + dir.file("once.txt", "3.5 click soundButton\n"), dir);
    ASSERT_EQ(once.exitCode, 0) << once.err;
    EXPECT_EQ(json::parse(once.out)["volume"], 0.0);
    // Two clicks in one run: the first mutes, the second must bring back both full volume and the
    // matching picture.
    const auto twice =
        runGame(base + " --input " +
                    dir.file("twice.txt", "3.5 click soundButton\n4.0 click soundButton\n"),
                dir);
    ASSERT_EQ(twice.exitCode, 0) << twice.err;
    EXPECT_EQ(json::parse(twice.out)["volume"], 1.0);
    EXPECT_EQ(json::parse(twice.out)["soundPicture"], "icon_sound_on");
}

TEST(GameBinary, SameSeedAndInputGiveTheSameRun) {
    // Two folders, so the second run can't pick up anything the first one saved.
    TempDir a, b;
    const std::string script = "3.2 click soundButton\n3.9 click OnClickPlay\n";
    // Returns the report and the log as a pair. The folders' paths differ between the runs, so
    // neither text may contain them if the comparison is to hold.
    auto runIn = [&](const TempDir& d) {
        const std::string log = (d.path() / "log.txt").string();
        const auto run =
            runGame("--headless --seed 9 --seconds 6 --report - --log " + log + " --input " +
                        d.file("in.txt", script) + " --data-dir " + d.path().string(),
                    d);
        return std::make_pair(run.out, readFile(log));
    };
    const auto first = runIn(a);
    const auto second = runIn(b);
    // Two empty reports would also be equal, so the first must have something in it.
    EXPECT_FALSE(first.first.empty());
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Shows that the log was really written and that the run got as far as the menu, where the
    // scripted clicks apply.
    EXPECT_NE(first.second.find("scene: MainMenu"), std::string::npos);
}

}  // namespace
