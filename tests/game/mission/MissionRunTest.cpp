#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/SqliteProgressStore.h"

namespace game {
namespace {

// The real game binary, run as the level script runs it.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class MissionRunTest : public ::testing::Test {
  protected:
    std::filesystem::path dir;

    void SetUp() override {
        if (!std::getenv("RIDGELINE_BINARY")) GTEST_SKIP() << "RIDGELINE_BINARY is not set";
        dir = std::filesystem::temp_directory_path() /
              ("ridgeline-mission-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    GameRun run(const std::string& args) {
        const std::string err = (dir / "stderr.txt").string();
        const std::string cmd = std::string(std::getenv("RIDGELINE_BINARY")) +
                                " --headless --data-dir " + (dir / "data").string() + " " + args +
                                " 2>" + err;
        GameRun r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream f(err);
        r.err.assign(std::istreambuf_iterator<char>(f), {});
        return r;
    }
    static std::string readLog(const std::string& path) {
        std::ifstream f(path);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    int stored(const char* key) {
        engine::Log log;
        auto store = engine::SqliteProgressStore::open(engine::progressFileIn(dir / "data"), log);
        return store ? store->getInt(key) : -1;
    }
};

TEST_F(MissionRunTest, TheBotWinsTheFirstDayMissionAndItsRewardIsStored) {
    const GameRun r = run("--mode day --level 1 --autoplay --seconds 60 --report -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"mode\":\"day\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"level\":1"), std::string::npos);
    EXPECT_NE(r.out.find("\"outcome\":\"won\""), std::string::npos) << r.out;
    EXPECT_EQ(stored("opl"), 1);
    EXPECT_EQ(stored("CurrentCash"), 300);
}

// A number the report gives, or NaN when it is missing.
double reported(const std::string& report, const std::string& field) {
    const std::string key = "\"" + field + "\":";
    const size_t at = report.find(key);
    return at == std::string::npos ? std::nan("") : std::atof(report.c_str() + at + key.size());
}

size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(MissionRunTest, AnIdleBotOutlastsHalfAMinuteThenIsOfferedTheReviveAndFails) {
    // Standing in the open on the first level, a newcomer is not shot down in 30 s.
    const GameRun early = run("--mode day --level 1 --autoplay idle --seconds 32 --report -");
    EXPECT_NE(early.out.find("\"outcome\":\"running\""), std::string::npos) << early.out;
    EXPECT_GT(reported(early.out, "hitPoints"), 50.0) << early.out;
    // The clock runs out (40 s), the revive is offered, then nobody takes it.
    const GameRun r = run("--mode day --level 1 --autoplay idle --seconds 44 --report -");
    EXPECT_NE(r.out.find("\"outcome\":\"revive\""), std::string::npos) << r.out;
    const GameRun later = run("--mode day --level 1 --autoplay idle --seconds 60 --report -");
    EXPECT_NE(later.out.find("\"outcome\":\"failed\""), std::string::npos) << later.out;
    EXPECT_EQ(stored("opl"), 0);
    EXPECT_EQ(stored("CurrentCash"), 0);
}

// The whole revive path through the real binary: the player stands still, the revive
// button is pressed whenever it is up (a press under the video lands on the ad, not on the
// game), the sandbox plays its rewarded video while the game stands still, and the reward
// brings the player back. Later in the same mission it happens again.
struct ReviveCase {
    const char* name;
    int level;
    int seconds;
};
void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.name;
}

// A run that stops at the mission's outcome and says which in its exit code.
struct UntilOutcome {
    const char* name;
    const char* args;
    int exitCode;
    const char* outcome;
    double beforeSeconds;  // the run ends before this much game time
};
void PrintTo(const UntilOutcome& u, std::ostream* os) {
    *os << u.name;
}

class MissionUntilOutcome : public MissionRunTest,
                            public ::testing::WithParamInterface<UntilOutcome> {};

double reportedNumber(const std::string& report, const std::string& key) {
    const auto at = report.find("\"" + key + "\":");
    return at == std::string::npos ? -1.0 : std::stod(report.substr(at + key.size() + 3));
}

TEST_P(MissionUntilOutcome, EndsTheRunWithItsExitCode) {
    const UntilOutcome& u = GetParam();
    const GameRun r = run(std::string(u.args) + " --until-outcome --report -");
    EXPECT_EQ(r.exitCode, u.exitCode) << r.err;
    EXPECT_NE(r.out.find(std::string("\"outcome\":\"") + u.outcome + "\""), std::string::npos)
        << r.out;
    EXPECT_LT(reportedNumber(r.out, "simSeconds"), u.beforeSeconds) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MissionUntilOutcome,
    ::testing::Values(
        // The win is shown about 45 s in; the run does not play on to its limit.
        UntilOutcome{"Won", "--mode day --level 1 --autoplay --seconds 300", 0, "won", 120.0},
        UntilOutcome{"Failed", "--mode day --level 1 --autoplay idle --seconds 300", 3, "failed",
                     120.0},
        // A night base with nobody shooting back at it runs out of time: failed, not won.
        UntilOutcome{"NightIdleFailsOnTime", "--mode night --level 1 --autoplay idle --seconds 400",
                     3, "failed", 300.0},
        UntilOutcome{"NoOutcomeBeforeTheLimit", "--mode day --level 1 --autoplay idle --seconds 5",
                     4, "running", 5.1}),
    [](const auto& info) { return std::string(info.param.name); });

class MissionRevive : public MissionRunTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(MissionRevive, ARewardedVideoBringsThePlayerBackTwice) {
    const ReviveCase& c = GetParam();
    const auto script = dir / "revive.txt";
    {
        std::ofstream s(script);
        s << "1.5 click OnClickObjectivePanelOk\n";
        for (int t = 2; t < c.seconds; ++t) s << t << " click reviveBTN\n";
    }
    const std::string log = (dir / "log.txt").string();
    const GameRun r = run("--mode day --level " + std::to_string(c.level) +
                          " --ads sandbox --input " + script.string() + " --seconds " +
                          std::to_string(c.seconds) + " --report - --log " + log);
    const std::string lines = readLog(log);
    EXPECT_NE(r.out.find("\"outcome\":\"running\""), std::string::npos) << r.out;
    EXPECT_EQ(countOf(lines, "HandleRewardBasedVideoRewarded event received"), 2u) << lines;
    EXPECT_EQ(countOf(lines, "player died"), 0u) << "the countdown ran out under the video";
    EXPECT_GT(reported(r.out, "hitPoints"), 50.0) << r.out;
    EXPECT_GT(reported(r.out, "timeCount"), 0.0) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Missions, MissionRevive,
    ::testing::Values(ReviveCase{"TimeRanOut", 1, 100},  // the clock of level 1 runs out twice
                      ReviveCase{"ShotDown", 12, 80}),   // level 12's soldiers shoot him down
    [](const auto& info) { return std::string(info.param.name); });

// The mission's buttons from the keyboard, as a player holding the mouse for look reaches them.
struct KeyCase {
    const char* name;
    const char* keys;  // after the objective is confirmed at 1.5 s; the run ends at 5 s
    bool pausePanel;
    bool selectGunPanel;
    double gameSeconds;  // scaled time: frozen until 1.5 s and while a panel is up
    const char* weapon;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class MissionKeys : public MissionRunTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MissionKeys, ReachTheButtonsOfTheMission) {
    const KeyCase& c = GetParam();
    const auto script = dir / "keys.txt";
    std::ofstream(script) << "1.5 click OnClickObjectivePanelOk\n" << c.keys;
    const GameRun r =
        run("--mode day --level 1 --input " + script.string() + " --seconds 5 --report -");
    const std::string flag = [](bool on) { return on ? "true" : "false"; }(c.pausePanel);
    EXPECT_NE(r.out.find("\"pausePanel\":" + flag), std::string::npos) << r.out;
    const std::string gun = c.selectGunPanel ? "true" : "false";
    EXPECT_NE(r.out.find("\"selectGunPanel\":" + gun), std::string::npos) << r.out;
    EXPECT_NEAR(reported(r.out, "gameSeconds"), c.gameSeconds, 0.05) << r.out;
    EXPECT_NE(r.out.find(std::string("\"weapon\":\"") + c.weapon + "\""), std::string::npos)
        << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Mission, MissionKeys,
    ::testing::Values(
        KeyCase{"EscapePausesAndStopsTime", "3 key escape down\n3.1 key escape up\n", true, false,
                1.5, "Warden"},
        KeyCase{"EscapeAgainResumes",
                "3 key escape down\n3.1 key escape up\n4 key escape down\n4.1 key escape up\n",
                false, false, 2.5, "Warden"},
        KeyCase{"TabOpensTheGunChooser", "3 key tab down\n3.1 key tab up\n", false, true, 1.5,
                "Warden"},
        KeyCase{"VTakesTheKnife", "3 key v down\n3.1 key v up\n", false, false, 5.0 - 1.5,
                "Knife"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadArgs {
    const char* name;
    const char* args;
    const char* message;
};
void PrintTo(const BadArgs& b, std::ostream* os) {
    *os << b.name;
}

class MissionArgs : public MissionRunTest, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(MissionArgs, AreRefusedWithOneLine) {
    const GameRun r = run(GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Bad, MissionArgs,
    ::testing::Values(
        BadArgs{"UnknownMode", "--mode moon --level 1",
                "--mode: \"moon\" is not one of day, night, rescue, commando-night, airstrike"},
        BadArgs{"LevelBeyondTheMode", "--mode day --level 16", "a level of day (1 to 15)"},
        BadArgs{"LevelZero", "--mode airstrike --level 0", "a level of airstrike (1 to 20)"},
        BadArgs{"LevelWithoutMode", "--level 3", "usable without --mode"},
        BadArgs{"AutoplayWhat", "--mode day --level 1 --autoplay sometimes",
                "empty, idle or touch"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
