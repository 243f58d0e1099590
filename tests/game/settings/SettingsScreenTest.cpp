#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/frontend/ScreenFixture.h"
#include "game/settings/SettingsScreen.h"
#include "game/settings/SettingsService.h"

namespace game {
namespace {

class SettingsScreenTest : public testing::ScreenFixture {
  protected:
    void openSettings() {
        open(scenes::kMainMenu);
        engine::Entity* canvas = engine.find("UiCanvas");
        if (!canvas) canvas = engine.find("Canvas");
        ASSERT_TRUE(canvas);
        engine::Transform* panel = canvas->transform().find("settingsPanel");
        ASSERT_TRUE(panel);
        panel->entity().getComponent<SettingsScreen>()->open();
        engine.frame(kFrame);
    }
    glm::vec4 colorOf(const char* tab) const {
        return engine.find(tab)->getComponent<engine::Image>()->color;
    }
};

// The tab of the page on show is lit and the other is not, so a player sees where he is.
TEST_F(SettingsScreenTest, OnlyTheTabOfThePageOnShowIsLit) {
    openSettings();
    const glm::vec4 lit = colorOf("settingsGeneralTab");
    EXPECT_NE(lit, colorOf("settingsKeysTab"));
    click("settingsKeysTab");
    EXPECT_TRUE(shown("settingsKeys"));
    EXPECT_EQ(colorOf("settingsKeysTab"), lit);
    EXPECT_NE(colorOf("settingsGeneralTab"), lit);
    click("settingsGeneralTab");
    EXPECT_EQ(colorOf("settingsGeneralTab"), lit);
    EXPECT_NE(colorOf("settingsKeysTab"), lit);
}

// Started with --fullscreen over a windowed game on file: the screen says ON, as it is, and one
// press of the switch leaves full screen (it said OFF, and the first press stored ON and changed
// nothing the player could see).
TEST_F(SettingsScreenTest, ACommandLineChoiceShowsAsInEffectAndOnePressChangesIt) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("ridgeline-settings-screen-" + std::to_string(::getpid())) /
                                       "settings.json";
    SettingsOverrides overrides;
    overrides.fullscreen = true;
    std::string warning;
    SettingsService& settings = SettingsService::install(engine, file, overrides, warning);
    openSettings();
    EXPECT_EQ(text("settingsValue_fullscreen"), "ON");
    click("settingsMore_fullscreen");
    EXPECT_FALSE(settings.current().fullscreen);
    EXPECT_EQ(text("settingsValue_fullscreen"), "OFF");
    std::filesystem::remove_all(file.parent_path());
}

}  // namespace
}  // namespace game
