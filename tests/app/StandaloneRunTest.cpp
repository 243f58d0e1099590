/*
 * Plays the stand-alone scenes with the real binary and checks two results: the JSON report on
 * stdout and the "opl" counter in the progress database. Each test has its own data folder, which
 * starts empty or with a counter set before the game runs. Clicks come from timed input scripts,
 * fights are left to the bot, and the lock string in the report is compared with the counter. In
 * the expected strings there is one more "o" than the counter, then a single "l", then "g" to the
 * end.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "tests/app/RunFixture.h"

// The stand-alone levels on the real binary, with a fresh data dir: the bot wins every level
// scene through the touch controls, and the level list keeps its locks as "opl" says.
namespace {

// The game is given the folder alone, so this must match the file name it uses there.
std::string db(const TempDir& dir) {
    return (dir.path() / "progress.db").string();
}

// One row of the table below: the value passed to --scene and the counter expected afterwards.
// Scene "3" on a fresh store should leave "3".
struct SceneCase {
    const char* scene;
    const char* oplAfter;  // what the store holds once it is won ("" = never written)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SceneCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << "Scene" << c.scene;
}

class StandaloneSceneRun : public ::testing::TestWithParam<SceneCase> {};

TEST_P(StandaloneSceneRun, TheBotWinsTheSceneAndItsWinOpensTheNextLevel) {
    TempDir dir;
    const GameRun run =
        runGame("--headless --data-dir " + dir.path().string() + " --scene " + GetParam().scene +
                    " --autoplay --until-outcome --seconds 200 --report -",
                dir);
    // Stops the test here on a failed run, since the report fields below would then mean little.
    ASSERT_EQ(run.exitCode, 0) << "0: the run stopped at a win\n" << run.err << run.out;
    // reportField gives the value as written in the JSON, so strings keep their quotes while
    // numbers and booleans have none.
    EXPECT_EQ(reportField(run.out, "outcome"), "\"won\"") << run.out;
    EXPECT_EQ(reportField(run.out, "KilledEnemies"), reportField(run.out, "TotalEnemies"));
    EXPECT_NE(reportField(run.out, "health"), "0");
    EXPECT_EQ(sqliteValue(db(dir), "opl"), GetParam().oplAfter);
}

// The last argument names the cases, such as "Scene10". GoogleTest wants these names unique and
// made of letters, digits and underscores, so a new scene name must fit that.
INSTANTIATE_TEST_SUITE_P(Scenes, StandaloneSceneRun,
                         ::testing::Values(SceneCase{"1", "1"}, SceneCase{"2", "2"},
                                           SceneCase{"3", "3"}, SceneCase{"4", "4"},
                                           SceneCase{"5", "5"}, SceneCase{"6", "6"},
                                           SceneCase{"7", "7"}, SceneCase{"8", "8"},
                                           SceneCase{"9", "9"}, SceneCase{"10", "10"},
                                           SceneCase{"Level15", ""}),
                         [](const auto& info) { return std::string("Scene") + info.param.scene; });

TEST(StandaloneRun, WinningAnEarlierSceneNeverLowersTheCounter) {
    TempDir dir;
    // Scene 3 on a fresh store would write 3. Starting from 7 shows that the larger value stays.
    sqliteSet(db(dir), "opl", 7);
    const GameRun run = runGame("--headless --data-dir " + dir.path().string() +
                                    " --scene 3 --autoplay --seconds 120 "
                                    "--report -",
                                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(reportField(run.out, "outcome"), "\"won\"");
    EXPECT_EQ(sqliteValue(db(dir), "opl"), "7");
}

TEST(StandaloneRun, FromTheMainMenuThroughTheListToLevelOneAndBackWithLevelTwoOpen) {
    TempDir dir;
    // The order and gaps matter: each click needs the screen opened by the one before. The bot has
    // from 4.5 to 25.0 seconds to win the level, as NextBtn is pressed after the win, and two
    // seconds are left to reach the list.
    const std::string script = dir.file("flow.txt",
                                        "3.5 click OnClickQuickStrikes\n"
                                        "4.0 click PlayBtn\n"
                                        "4.5 click Level1\n"
                                        "25.0 click NextBtn\n");
    const GameRun run = runGame("--headless --data-dir " + dir.path().string() + " --input " +
                                    script + " --autoplay --seconds 27 --report -",
                                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(reportField(run.out, "scene"), "\"LevelsScene\"") << run.out;
    EXPECT_EQ(reportField(run.out, "levelLocks"), "\"oolgggggggg\"");
    EXPECT_EQ(sqliteValue(db(dir), "opl"), "1");
}

// The level list with "opl" 2: three open, the fourth offers a video, the rest greyed.
TEST(StandaloneRun, AVideoWatchedToTheEndOpensTheFirstLockedLevel) {
    TempDir dir;
    sqliteSet(db(dir), "opl", 2);
    const std::string script =
        dir.file("unlock.txt", "2.0 click Level4\n3.0 click ShowRewardedLevel\n");
    // The video is asked for at 3.0 seconds, so a run of 40 leaves it time to play to its end and
    // pay out before the report is written.
    const GameRun run =
        runGame("--headless --data-dir " + dir.path().string() + " --scene LevelsScene --input " +
                    script + " --seconds 40 --report -",
                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(reportField(run.out, "levelLocks"), "\"oooolgggggg\"") << run.out;
    EXPECT_EQ(sqliteValue(db(dir), "opl"), "3");
}

TEST(StandaloneRun, WithNoVideoTheListSaysSoAndNothingOpens) {
    TempDir dir;
    sqliteSet(db(dir), "opl", 2);
    // The greyed Level5 is tried first: had it opened, the run would no longer be in LevelsScene.
    // Level4 then leads to the offer, which has no video to show.
    const std::string script =
        dir.file("unlock.txt", "1.0 click Level5\n2.0 click Level4\n3.0 click ShowRewardedLevel\n");
    const GameRun run =
        runGame("--headless --data-dir " + dir.path().string() +
                    " --scene LevelsScene --ads none --input " + script + " --seconds 6 --report -",
                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(reportField(run.out, "scene"), "\"LevelsScene\"") << "a greyed level is no way in";
    EXPECT_EQ(reportField(run.out, "levelLocks"), "\"ooolggggggg\"") << run.out;
    EXPECT_EQ(reportField(run.out, "noAdsPanel"), "true");
    EXPECT_EQ(reportField(run.out, "rewardedPanel"), "false");
    // The stored counter is checked as well as the list, because an unlock could be saved without
    // being drawn.
    EXPECT_EQ(sqliteValue(db(dir), "opl"), "2");
}

TEST(StandaloneRun, TheCampaignsMenuAndListAreScenesOfTheirOwn) {
    TempDir dir;
    for (const char* scene : {"MainMenuAT", "LevelsScene"}) {
        const GameRun run = runGame("--headless --data-dir " + dir.path().string() + " --scene " +
                                        scene + " --seconds 2 --report -",
                                    dir);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(reportField(run.out, "scene"), std::string("\"") + scene + "\"");
    }
    // Two steps back with a second between them, as the second button belongs to the menu that the
    // first one opens.
    const std::string back = dir.file("back.txt", "1.0 click BackEvent\n2.0 click BackBtn\n");
    // No ads: the video the list asks for on its way back would cover the menu.
    const GameRun run =
        runGame("--headless --data-dir " + dir.path().string() +
                    " --scene LevelsScene --ads none --input " + back + " --seconds 3 --report -",
                dir);
    EXPECT_EQ(reportField(run.out, "scene"), "\"MainMenu\"") << "list, its menu, the main menu";
}

// What the level list's native ad shows once it has loaded: the advert's words on its button too.
TEST(StandaloneRun, TheNativeAdFillsItsTextsAndItsButtonCaption) {
    TempDir dir;
    const GameRun run = runGame("--headless --data-dir " + dir.path().string() +
                                    " --scene LevelsScene --seconds 4 --report -",
                                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Gathers the texts by widget name. Should two widgets share a name, the later one in the
    // report wins.
    std::map<std::string, std::string> shown;
    const auto report = nlohmann::json::parse(run.out);
    for (const auto& widget : report.at("ui"))
        shown[widget.at("name").get<std::string>()] = widget.at("text").get<std::string>();
    // Checked before the lookups because operator[] adds a blank entry for a missing name. For the
    // advertiser that still fails the test, as the blank text is what is refused.
    ASSERT_TRUE(shown.count("callToActionButton")) << run.out;
    EXPECT_FALSE(shown["callToActionButton"].empty()) << "the button reads as blank";
    EXPECT_FALSE(shown["advertiserName"].empty());
}

}  // namespace
