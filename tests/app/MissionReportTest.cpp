/*
 * Plays Day level 1 headless up to a chosen second and checks the JSON report printed on stdout.
 * `report` runs the game and parses its output, `widget` looks up one entry of the "ui" list, and
 * `secondsOf` makes the clock text comparable with the numeric timeCount. The run length and the
 * scripted clicks decide which stage a test sees: briefing, play, cleared panel or restart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/app/RunFixture.h"

// The report of a mission on the real binary: the "ui" list of what a player sees and the
// controller's own flags, as the bot, bug reports and these tests read them.
namespace {

using nlohmann::json;

// An ASSERT cannot be used in a function that returns a value, so a bad exit code is only recorded
// here and parsing still goes ahead. json::parse throws on output that is not JSON, which also
// fails the test.
json report(const std::string& args, const TempDir& dir) {
    const GameRun run =
        runGame("--headless --report - --data-dir " + dir.path().string() + " " + args, dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(run.out);
}

// The widget of that name on show, or nothing.
std::optional<json> widget(const json& r, const std::string& name) {
    // at() throws when the report has no "ui" list, so a missing list is not mistaken for a hidden
    // widget. With duplicate names the first entry wins.
    for (const json& w : r.at("ui"))
        if (w.at("name") == name) return w;
    return std::nullopt;
}

double secondsOf(const std::string& mmss) {
    // Reads fixed positions, so minutes need two digits: "01:05" gives 1 * 60 + 5 = 65.
    return std::stoi(mmss.substr(0, 2)) * 60.0 + std::stoi(mmss.substr(3, 2));
}

TEST(ReportWidgets, TheBriefingShowsCountdownKillsAndObjective) {
    TempDir dir;
    const json r = report("--mode day --level 1 --seconds 3", dir);
    // The lookup must be asserted before it is dereferenced, as reading an empty optional is
    // undefined.
    ASSERT_TRUE(widget(r, "TimeText"));
    EXPECT_EQ(widget(r, "TimeText")->at("text"), "00:40");
    EXPECT_EQ(widget(r, "killsText")->at("text"), "0/2");
    ASSERT_TRUE(widget(r, "missionStatementTyper"));
    EXPECT_EQ(widget(r, "missionStatementTyper")->at("text"),
              "Kill 2 Enemy To Complete Your Task.");
    ASSERT_TRUE(widget(r, "OnClickObjectivePanelOk"));
    EXPECT_EQ(widget(r, "OnClickObjectivePanelOk")->at("interactable"), true);
    EXPECT_EQ(widget(r, "TimeText")->at("interactable"), false);
}

TEST(ReportWidgets, OnceConfirmedTheCountdownTextFollowsTheClockAndThePanelIsGone) {
    TempDir dir;
    // The click at 1.5 s closes the briefing, which leaves about 6.5 s of the 8 s run for the
    // countdown to move.
    const std::string in = dir.file("in.txt", "1.5 click OnClickObjectivePanelOk\n");
    const json r = report("--mode day --level 1 --seconds 8 --input " + in, dir);
    EXPECT_FALSE(widget(r, "OnClickObjectivePanelOk"));
    EXPECT_FALSE(widget(r, "missionStatementTyper"));
    ASSERT_TRUE(widget(r, "TimeText"));
    const double shown = secondsOf(widget(r, "TimeText")->at("text").get<std::string>());
    EXPECT_LT(shown, 40.0) << "the clock runs once the player confirms";
    // The text holds whole seconds while timeCount is read as a double, hence the tolerance of one
    // second.
    EXPECT_NEAR(shown, r.at("timeCount").get<double>(), 1.0);
    EXPECT_EQ(widget(r, "killsText")->at("text"),
              std::to_string(r.at("enemiesKilledCount").get<int>()) + "/2");
}

TEST(ReportWidgets, AWonMissionListsTheClearedPanelInsteadOfTheHud) {
    TempDir dir;
    const json r = report("--mode day --level 1 --autoplay --seconds 30", dir);
    // Stops here unless the bot has won, since the cleared panel checks below mean nothing
    // otherwise.
    ASSERT_EQ(r.at("outcome"), "won");
    ASSERT_TRUE(widget(r, "clearedTitle"));
    EXPECT_EQ(widget(r, "clearedTitle")->at("text"), "MISSION COMPLETE");
    EXPECT_EQ(widget(r, "cashEarnStatement")->at("text"), "You Have earned 300 cash.");
    EXPECT_EQ(widget(r, "OnClickRestart")->at("interactable"), true);
    EXPECT_FALSE(widget(r, "TimeText"));
}

TEST(MissionReport, TheControllersFlagsFollowTheMission) {
    // Each run gets its own data dir, so nothing saved by the first can reach the second.
    TempDir briefing, playing;
    const json atBriefing = report("--mode day --level 1 --seconds 3", briefing);
    EXPECT_EQ(atBriefing.at("isEnd"), true) << "nothing runs until the player confirms";
    EXPECT_EQ(atBriefing.at("paused"), true);
    EXPECT_EQ(atBriefing.at("levelReward"), 300);
    EXPECT_EQ(atBriefing.at("minimumKillsRequired"), 0);
    EXPECT_EQ(atBriefing.at("gunInHand"), atBriefing.at("weapon"));

    const std::string in = playing.file("in.txt", "1.5 click OnClickObjectivePanelOk\n");
    const json running = report("--mode day --level 1 --seconds 8 --input " + in, playing);
    EXPECT_EQ(running.at("isEnd"), false);
    EXPECT_EQ(running.at("paused"), false);
}

TEST(MissionReport, ARestartTurnsBothInterstitialCounters) {
    TempDir fresh, restarted;
    const json first = report("--mode day --level 1 --seconds 3", fresh);
    EXPECT_EQ(first.at("GamePlay.Counter"), 0);
    EXPECT_EQ(first.at("AdsManager.counter"), 0);
    // The bot wins within 30 s; restart from the cleared panel.
    const std::string in = restarted.file("in.txt", "31 click OnClickRestart\n");
    // The run ends at 33 s, two seconds after the click, so the report describes the restarted
    // mission.
    const json after =
        report("--mode day --level 1 --autoplay --seconds 33 --input " + in, restarted);
    EXPECT_EQ(after.at("GamePlay.Counter"), 1);
    EXPECT_EQ(after.at("AdsManager.counter"), 1)
        << "the first turn asks the manager's alternate ad";
    EXPECT_EQ(after.at("outcome"), "running") << "the mission started over";
}

}  // namespace
