/*
 * Runs the real game several times against one private config folder, to see what the settings
 * file carries from one start to the next. The folder comes in through XDG_CONFIG_HOME, and the
 * settings in force are read from the report on stdout. An input script plays the part of the
 * player, and the stored file is compared as text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/RunFixture.h"

namespace {

// The settings screen as a player uses it, on the real game: what is changed there is in
// the settings file and in force on the next start.
TEST(SettingsFile, ChangesOnTheSettingsScreenSurviveARestart) {
    TempDir dir;
    const std::string env = "XDG_CONFIG_HOME=" + (dir.path() / "config").string();
    const std::string data = " --headless --data-dir " + (dir.path() / "data").string();
    // Volume starts at 1.0, so two clicks on Less should leave 0.8. The key row is clicked first
    // and waits for the next key pressed, which is why "j" comes after it and before the click on
    // Back.
    const std::string script = dir.file("settings.txt",
                                        "1.0 click OnClickSettings\n"
                                        "1.2 click settingsLess_masterVolume\n"
                                        "1.4 click settingsLess_masterVolume\n"
                                        "1.6 click settingsMore_invertLook\n"
                                        "1.8 click settingsKeysTab\n"
                                        "2.0 click settingsKey_jump\n"
                                        "2.2 key j down\n"
                                        "2.3 key j up\n"
                                        "2.5 click settingsBack\n");
    const GameRun first =
        runGame("--scene MainMenu --input " + script + " --seconds 3 --report -" + data, dir, env);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto file = dir.path() / "config" / "ridgeline" / "settings.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string stored = readFile(file.string());
    EXPECT_NE(stored.find("\"jump\": \"j\""), std::string::npos) << stored;

    // The same env and data folder but no input script, so the changed values can have come from
    // nowhere but the first run.
    const GameRun second = runGame("--scene MainMenu --seconds 1 --report -" + data, dir, env);
    EXPECT_NE(second.out.find("\"masterVolume\":0.8"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("\"invertLook\":true"), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("\"jumpKey\":\"j\""), std::string::npos) << second.out;

    // A command-line choice wins for its run only, and is not written back.
    const GameRun third =
        runGame("--scene MainMenu --seconds 1 --mouse-sensitivity 0.5 --report -" + data, dir, env);
    EXPECT_NE(third.out.find("\"mouseSensitivity\":0.5"), std::string::npos) << third.out;
    // Comparing the whole text catches any rewrite by the second or third run, not just a changed
    // sensitivity.
    EXPECT_EQ(readFile(file.string()), stored);
}

TEST(SettingsFile, ABrokenFileIsKeptAsideWithOneLineAndTheGameStarts) {
    TempDir dir;
    // The folder has to be there before the broken file can be put in it.
    std::filesystem::create_directories(dir.path() / "config" / "ridgeline");
    const auto file = dir.path() / "config" / "ridgeline" / "settings.json";
    dir.file("config/ridgeline/settings.json", "{ not settings");
    const GameRun r = runGame("--headless --scene MainMenu --seconds 1 --report - --data-dir " +
                                  (dir.path() / "data").string(),
                              dir, "XDG_CONFIG_HOME=" + (dir.path() / "config").string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("settings file"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\"masterVolume\":1.0"), std::string::npos) << r.out;
    auto aside = file;
    // += joins text without a separator and gives "settings.json.broken-1"; /= would have named a
    // file inside a folder.
    aside += ".broken-1";
    EXPECT_TRUE(std::filesystem::exists(aside));
}

}  // namespace
