/*
 * Checks how player settings go to and from a JSON file, and how a service lays command line
 * choices over them for one run. The file tests call loadSettings and saveSettings directly and
 * read the warning they pass back, where an empty one means nothing was wrong. The service tests
 * save a file first, install the service on an engine, and then compare three views: current() for
 * what the run uses, stored() for the player's own choices, and the file read again from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Engine.h"
#include "game/settings/PlayerSettings.h"
#include "game/settings/SettingsService.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
  protected:
    fs::path dir;
    fs::path file;
    void SetUp() override {
        std::random_device rd;
        // The random number keeps test processes running at the same time from sharing, and
        // deleting, one directory.
        dir = fs::temp_directory_path() / ("ridgeline-settings-" + std::to_string(rd()));
        fs::create_directories(dir);
        // The inner "ridgeline" folder is not made here, so a test that saves first also shows
        // that saveSettings creates the missing folder.
        file = dir / "ridgeline" / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the test loads it.
        std::ofstream(file) << text;
    }
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsQuietly) {
    std::string warning;
    EXPECT_EQ(loadSettings(file, warning), PlayerSettings{});
    EXPECT_EQ(warning, "");
}

TEST_F(SettingsFileTest, WhatIsSavedIsReadBack) {
    // A field left at its default would compare equal even if it were never saved, so a new
    // setting needs a line here with a value other than its default.
    PlayerSettings s;
    s.mouseSensitivity = 0.3f;
    s.invertLook = true;
    s.gamepadSensitivity = 1.5f;
    s.masterVolume = 0.4f;
    s.musicVolume = 0.0f;
    s.effectsVolume = 0.7f;
    s.fullscreen = true;
    s.vsync = false;
    s.shadows = PlayerSettings::Shadows::Off;
    s.renderScale = 0.75f;
    s.keys.jump = "j";
    s.keys.gunChooser = "q";
    std::string error, warning;
    ASSERT_TRUE(saveSettings(file, s, error)) << error;
    EXPECT_EQ(loadSettings(file, warning), s);
    EXPECT_EQ(warning, "");
}

TEST_F(SettingsFileTest, AFileWithoutSomeSettingsKeepsTheirDefaults) {
    // The keys object is partial too: "fire" is given and "jump" must still come out as "space",
    // so defaults are kept per key and not per object.
    write(R"({"invertLook": true, "keys": {"fire": "k"}})");
    std::string warning;
    const PlayerSettings s = loadSettings(file, warning);
    EXPECT_TRUE(s.invertLook);
    EXPECT_EQ(s.keys.fire, "k");
    EXPECT_EQ(s.keys.jump, "space");
    EXPECT_FLOAT_EQ(s.mouseSensitivity, PlayerSettings{}.mouseSensitivity);
    EXPECT_EQ(warning, "");
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* reason;  // part of the warning
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenSettings : public SettingsFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSettings, AreKeptAsideAndTheDefaultsUsed) {
    write(GetParam().text);
    std::string warning;
    // One bad value rejects the whole file: nothing else in it is used.
    EXPECT_EQ(loadSettings(file, warning), PlayerSettings{});
    EXPECT_NE(warning.find(GetParam().reason), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
    // The bad file is moved and not copied, so the next load finds no file at the old path.
    EXPECT_FALSE(fs::exists(file));
    fs::path aside = file;
    aside += ".broken-1";
    ASSERT_TRUE(fs::exists(aside));
    std::ifstream in(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().text)
        << "the player's file is kept as it was";
    // A second broken file never overwrites the first one kept aside.
    write(GetParam().text);
    // The name settings.json.broken-1 is taken by now, so this load has to go on to number 2.
    loadSettings(file, warning);
    fs::path second = file;
    second += ".broken-2";
    EXPECT_TRUE(fs::exists(second));
}

// Each reason is only a fragment of the warning; for a bad value it includes the quoted key, so
// the player can tell which setting to mend. The case names become part of the test names and must
// be unique, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSettings,
    ::testing::Values(BrokenCase{"NotJson", "{ mouse", "parse error"},
                      BrokenCase{"NotAnObject", "[1, 2]", "not a JSON object"},
                      BrokenCase{"WrongType", R"({"vsync": "yes"})", "\"vsync\" is not true"},
                      BrokenCase{"OutOfRange", R"({"masterVolume": 3})", "\"masterVolume\""},
                      BrokenCase{"BadShadows", R"({"shadows": "some"})", "\"shadows\""},
                      BrokenCase{"EmptyKey", R"({"keys": {"jump": ""}})", "\"jump\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, TheCommandLineWinsForOneRunUntilThePlayerChangesThatSetting) {
    PlayerSettings stored;
    stored.fullscreen = false;
    stored.mouseSensitivity = 0.2f;
    std::string error, warning;
    ASSERT_TRUE(saveSettings(file, stored, error));
    engine::Engine engine;
    SettingsOverrides overrides;
    overrides.fullscreen = true;
    // The file must be saved before this call, as the service takes its stored settings from it.
    SettingsService& s = SettingsService::install(engine, file, overrides, warning);
    EXPECT_TRUE(s.current().fullscreen);
    EXPECT_FALSE(s.stored().fullscreen);

    // Starting from stored() keeps fullscreen false here; a copy of current() would carry the
    // command line's true in as if the player had chosen it.
    PlayerSettings changed = s.stored();
    changed.mouseSensitivity = 0.4f;  // another setting: the override stays
    ASSERT_TRUE(s.change(changed));
    EXPECT_TRUE(s.current().fullscreen);
    EXPECT_FALSE(loadSettings(file, warning).fullscreen) << "an override is never written";
    EXPECT_FLOAT_EQ(loadSettings(file, warning).mouseSensitivity, 0.4f);

    // The service notices a choice by its difference from the stored value. Going straight to
    // false would match what is stored and leave the override on, as the change above did; true
    // differs and ends it, so the false that follows takes effect.
    changed.fullscreen = true;  // the player chose it on the screen: now it is theirs
    ASSERT_TRUE(s.change(changed));
    changed.fullscreen = false;
    ASSERT_TRUE(s.change(changed));
    EXPECT_FALSE(s.current().fullscreen);
}

// The settings screen works on what the run uses: started with --fullscreen over a stored
// windowed game, one press of the switch leaves full screen (it used to store "on" first, so the
// window stayed as it was), and a change elsewhere never stores the command line's choice.
TEST_F(SettingsFileTest, TheScreensChangesStartFromWhatTheRunUses) {
    PlayerSettings stored;
    stored.fullscreen = false;
    stored.shadows = PlayerSettings::Shadows::Auto;
    std::string error, warning;
    ASSERT_TRUE(saveSettings(file, stored, error));
    engine::Engine engine;
    SettingsOverrides overrides;
    overrides.fullscreen = true;
    overrides.shadows = PlayerSettings::Shadows::Off;
    SettingsService& s = SettingsService::install(engine, file, overrides, warning);

    ASSERT_TRUE(s.changeAsShown([](PlayerSettings& p) { p.mouseSensitivity = 0.3f; }));
    EXPECT_TRUE(s.current().fullscreen) << "untouched, the command line still wins this run";
    EXPECT_EQ(s.current().shadows, PlayerSettings::Shadows::Off);
    EXPECT_FALSE(loadSettings(file, warning).fullscreen) << "and it is never written";
    EXPECT_EQ(loadSettings(file, warning).shadows, PlayerSettings::Shadows::Auto);
    EXPECT_FLOAT_EQ(loadSettings(file, warning).mouseSensitivity, 0.3f);

    // The callback is handed the run's value, true, and flips it to false. That equals the stored
    // value, so the file stays the same, yet the override has to end. Passing the same false
    // through change() would have kept it.
    ASSERT_TRUE(s.changeAsShown([](PlayerSettings& p) { p.fullscreen = !p.fullscreen; }));
    EXPECT_FALSE(s.current().fullscreen) << "one press leaves full screen";
    EXPECT_FALSE(loadSettings(file, warning).fullscreen);
    // Overrides end one setting at a time: the one for shadows outlives the one for fullscreen.
    EXPECT_EQ(s.current().shadows, PlayerSettings::Shadows::Off);

    ASSERT_TRUE(s.changeAsShown([](PlayerSettings& p) { p.fullscreen = !p.fullscreen; }));
    EXPECT_TRUE(s.current().fullscreen);
    EXPECT_TRUE(loadSettings(file, warning).fullscreen) << "now the player's own choice";
}

TEST_F(SettingsFileTest, TheMixMultipliesTheSoundSwitchWithoutReplacingIt) {
    engine::Engine engine;
    std::string warning;
    // No file exists yet, so the service starts from the defaults, with no overrides.
    SettingsService& s = SettingsService::install(engine, file, {}, warning);
    PlayerSettings p = s.stored();
    p.masterVolume = 0.5f;
    p.musicVolume = 0.25f;
    ASSERT_TRUE(s.change(p));
    EXPECT_FLOAT_EQ(engine.audio().master(), 0.5f);
    EXPECT_FLOAT_EQ(engine.audio().groupVolume(engine::SoundGroup::Music), 0.25f);
    // The switch and the master level are kept apart, so muting to 0 does not lose the player's
    // 0.5.
    engine.audio().setVolume(0.0f);  // the main menu's switch
    EXPECT_FLOAT_EQ(engine.audio().master(), 0.5f);
    EXPECT_FLOAT_EQ(engine.audio().volume(), 0.0f);
}

}  // namespace
}  // namespace game
