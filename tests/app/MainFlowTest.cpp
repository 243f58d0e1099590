#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "tests/app/RunFixture.h"

// The main flow as a player clicks through it, on the real binary with a fresh data dir:
// splash, main menu, mode select, level select, armoury, mission.
namespace {

TEST(MainFlow, FromTheSplashToTheFirstDayMission) {
    TempDir dir;
    const std::string script = dir.file("flow.txt",
                                        "3.5 click OnClickPlay\n"
                                        "4.0 click OnClickModeButton\n"
                                        "4.5 click OnClickLevelButton1\n"
                                        "5.0 click nextButton\n"
                                        "6.0 click selectButton\n");
    const GameRun run = runGame("--headless --data-dir " + dir.path().string() + " --input " +
                                    script + " --seconds 7 --report -",
                                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(reportField(run.out, "scenePosition"), "5") << run.out;
    EXPECT_EQ(reportField(run.out, "scene"), "\"Mission\"");
    EXPECT_EQ(reportField(run.out, "SelectedMode"), "0");
    EXPECT_EQ(reportField(run.out, "LevelNo"), "1");
    EXPECT_EQ(reportField(run.out, "mode"), "\"day\"");
    EXPECT_EQ(reportField(run.out, "level"), "1");
    EXPECT_EQ(run.err.find("no active widget"), std::string::npos) << run.err;

    const std::string db = (dir.path() / "progress.db").string();
    EXPECT_EQ(sqliteValue(db, "SetRewardOnce"), "1");
    EXPECT_EQ(sqliteValue(db, "Diamond"), "1");
    EXPECT_EQ(sqliteValue(db, "Warden"), "1");
    EXPECT_EQ(sqliteValue(db, "Longshot"), "1");
    EXPECT_EQ(sqliteValue(db, "Kestrel"), "");  // not owned, never written
    EXPECT_EQ(sqliteValue(db, "SelectedVehicle"), "5");
    EXPECT_EQ(sqliteValue(db, "LongshotSelectedTexturePref"), "0");
    EXPECT_EQ(sqliteValue(db, "campaign2Completed"), "1");
}

// A won Day level 1 leaves "opl" = 1 behind; the level select then offers level 2.
TEST(MainFlow, AfterTheFirstWinTheLevelSelectOffersLevelTwo) {
    TempDir dir;
    const std::string db = (dir.path() / "progress.db").string();
    const GameRun win = runGame("--headless --data-dir " + dir.path().string() +
                                    " --mode day --level 1 --autoplay --seconds 30 --report -",
                                dir);
    ASSERT_EQ(win.exitCode, 0) << win.err;
    ASSERT_EQ(reportField(win.out, "outcome"), "\"won\"") << win.out;
    EXPECT_EQ(sqliteValue(db, "opl"), "1");
    const std::string script = dir.file("flow.txt",
                                        "0.5 click OnClickLevelButton2\n"
                                        "1.0 click OnClickLevelButton2\n"
                                        "1.5 click nextButton\n");
    const GameRun run =
        runGame("--headless --data-dir " + dir.path().string() + " --scene LevelSelect --input " +
                    script + " --seconds 2.5 --report -",
                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("no active widget"), std::string::npos) << run.err;
    EXPECT_EQ(reportField(run.out, "LevelNo"), "2");
    EXPECT_EQ(reportField(run.out, "scene"), "\"Armoury\"");
}

// A purchase is in the file the moment it is made: kill the game right after it and the
// sqlite3 tool reads the new balance.
TEST(MainFlow, APurchaseOutlivesAKilledGame) {
    TempDir dir;
    const std::string db = (dir.path() / "progress.db").string();
    sqliteSet(db, "SetRewardOnce", 1);
    sqliteSet(db, "CurrentCash", 3000);
    sqliteSet(db, "Diamond", 3);
    // A new process starts at level 8, which recommends the Harrier (1500 cash, 1 diamond)
    // and warns that it needs upgrades.
    const std::string script = dir.file("buy.txt",
                                        "0.5 click OnClickmandatoryUpgradePanelOk\n"
                                        "1.0 click OnClickBuy\n"
                                        "1.5 click buyYesButton\n");
    const std::string dataDir = dir.path().string();
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        execl(RIDGELINE_BINARY, RIDGELINE_BINARY, "--headless", "--data-dir", dataDir.c_str(),
              "--scene", "Armoury", "--input", script.c_str(), "--seconds", "100000",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    bool bought = false;
    for (int i = 0; i < 600 && !bought; ++i) {
        bought = sqliteValue(db, "Harrier") == "1";
        if (!bought) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(bought) << "the purchase never reached the file";
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(sqliteValue(db, "CurrentCash"), "1500");
    EXPECT_EQ(sqliteValue(db, "Diamond"), "3");  // 3 - 1, and one paid back
}

}  // namespace
