#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/SceneNames.h"
#include "game/frontend/ScreenFixture.h"
#include "game/settings/SettingsScreen.h"

namespace game {
namespace {

class SettingsTabsTest : public testing::ScreenFixture {
  protected:
    glm::vec4 colorOf(const char* tab) const {
        return engine.find(tab)->getComponent<engine::Image>()->color;
    }
};

// The tab of the page on show is lit and the other is not, so a player sees where he is.
TEST_F(SettingsTabsTest, OnlyTheTabOfThePageOnShowIsLit) {
    open(scenes::kMainMenu);
    engine::Entity* canvas = engine.find("UiCanvas");
    if (!canvas) canvas = engine.find("Canvas");
    ASSERT_TRUE(canvas);
    engine::Transform* panel = canvas->transform().find("settingsPanel");
    ASSERT_TRUE(panel);
    panel->entity().getComponent<SettingsScreen>()->open();
    engine.frame(kFrame);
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

}  // namespace
}  // namespace game
