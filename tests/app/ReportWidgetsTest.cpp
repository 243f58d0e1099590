/*
 * Checks which widgets the report lists at three points of Day level 1: the unconfirmed briefing,
 * play after the OK click, and the cleared panel after a win by the bot. Each test makes one
 * headless run in a new data dir and looks widgets up by name in the parsed report. A widget that
 * must be gone shows up as an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tests/app/RunFixture.h"

// The report's "ui" list on the real binary: what a player sees of a mission, as the bot, bug
// reports and these tests read it.
namespace {

using nlohmann::json;

// `--report -` sends the report to stdout, while runGame collects stderr in a file, so log lines
// written there cannot spoil the JSON.
json report(const std::string& args, const TempDir& dir) {
    const GameRun run =
        runGame("--headless --report - --data-dir " + dir.path().string() + " " + args, dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(run.out);
}

// The widget of that name on show, or nothing.
std::optional<json> widget(const json& r, const std::string& name) {
    for (const json& w : r.at("ui"))
        if (w.at("name") == name) return w;
    return std::nullopt;
}

double secondsOf(const std::string& mmss) {
    // Takes characters 0-1 as minutes and 3-4 as seconds: "00:40" gives 0 * 60 + 40 = 40.
    return std::stoi(mmss.substr(0, 2)) * 60.0 + std::stoi(mmss.substr(3, 2));
}

TEST(ReportWidgets, TheBriefingShowsCountdownKillsAndObjective) {
    TempDir dir;
    const json r = report("--mode day --level 1 --seconds 3", dir);
    ASSERT_TRUE(widget(r, "TimeText"));
    EXPECT_EQ(widget(r, "TimeText")->at("text"), "00:40");
    // The kill text is the bare count here, with no target after it.
    EXPECT_EQ(widget(r, "killsText")->at("text"), "0");
    ASSERT_TRUE(widget(r, "missionStatementTyper"));
    EXPECT_EQ(widget(r, "missionStatementTyper")->at("text"),
              "Kill 2 Enemy To Complete Your Task.");
    ASSERT_TRUE(widget(r, "OnClickObjectivePanelOk"));
    EXPECT_EQ(widget(r, "OnClickObjectivePanelOk")->at("interactable"), true);
    EXPECT_EQ(widget(r, "TimeText")->at("interactable"), false);
}

TEST(ReportWidgets, OnceConfirmedTheCountdownTextFollowsTheClockAndThePanelIsGone) {
    TempDir dir;
    // Without this click the panel would still be up, as the 3 s briefing run above shows.
    const std::string in = dir.file("in.txt", "1.5 click OnClickObjectivePanelOk\n");
    const json r = report("--mode day --level 1 --seconds 8 --input " + in, dir);
    EXPECT_FALSE(widget(r, "OnClickObjectivePanelOk"));
    EXPECT_FALSE(widget(r, "missionStatementTyper"));
    ASSERT_TRUE(widget(r, "TimeText"));
    const double shown = secondsOf(widget(r, "TimeText")->at("text").get<std::string>());
    EXPECT_LT(shown, 40.0) << "the clock runs once the player confirms";
    EXPECT_NEAR(shown, r.at("timeCount").get<double>(), 1.0);
    // The expected text is built from the report's own count, so the test holds however many
    // enemies have fallen by then.
    EXPECT_EQ(widget(r, "killsText")->at("text"),
              std::to_string(r.at("enemiesKilledCount").get<int>()));
}

TEST(ReportWidgets, AWonMissionListsTheClearedPanelInsteadOfTheHud) {
    TempDir dir;
    const json r = report("--mode day --level 1 --autoplay --seconds 30", dir);
    // A run that did not end in a win stops here, before the panel lookups.
    ASSERT_EQ(r.at("outcome"), "won");
    ASSERT_TRUE(widget(r, "clearedTitle"));
    EXPECT_EQ(widget(r, "clearedTitle")->at("text"), "MISSION COMPLETE");
    EXPECT_EQ(widget(r, "cashEarnStatement")->at("text"), "You Have earned 300 cash.");
    EXPECT_EQ(widget(r, "OnClickRestart")->at("interactable"), true);
    EXPECT_FALSE(widget(r, "TimeText"));
}

}  // namespace
