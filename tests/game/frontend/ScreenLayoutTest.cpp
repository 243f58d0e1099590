/*
 * Opens a front-end screen at a given window size and compares the rectangles of its buttons with
 * the window edges, the banner strip and each other. Window size, mode, level and stored progress
 * are set before the screen opens, so that it is built from them. Where the proceed button is
 * still hidden, a level is clicked to bring it up before the buttons are gathered.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"
#include "game/frontend/ScreenFixture.h"

// Every button of the front-end screens must be on screen, clear of the ad banner's strip
// at the top, and clear of every other button, on a desktop window and on a wide phone.
namespace game {
namespace {

struct LayoutCase {
    const char* what;
    int width;
    int height;
    int scene;
    GameConstantsLocal::Mode mode;
    // Goes into state.LevelNo before the screen opens; the armoury rows use 1 for the owned gun
    // and 7 for the locked one.
    int levelNo;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class ScreenLayoutTest : public testing::ScreenFixture,
                         public ::testing::WithParamInterface<LayoutCase> {
  protected:
    // Leaves out buttons without a RectTransform, as they have no screen rectangle. The test
    // relies on this when it uses the component of each listed button unchecked.
    std::vector<engine::Button*> visibleButtons() {
        std::vector<engine::Button*> out;
        for (engine::Button* b : engine.findObjectsOfType<engine::Button>())
            if (b->entity().getComponent<engine::RectTransform>()) out.push_back(b);
        return out;
    }
    // A button nested in another shares its area by design, so such a pair is exempt from the
    // overlap check.
    static bool related(const engine::Entity& a, const engine::Entity& b) {
        return a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform());
    }
    // Rectangles overlap only if they do so on both axes by more than half a pixel. With a from 0
    // to 100, b starting at 100 fails the test 100.5 < 100 and is clear, while b starting at 99
    // overlaps.
    static bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
        // A shared edge is not an overlap.
        return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width &&
               a.y + 0.5f < b.y + b.height && b.y + 0.5f < a.y + a.height;
    }
};

TEST_P(ScreenLayoutTest, ButtonsAreOnScreenAndApart) {
    const LayoutCase& c = GetParam();
    engine.screen().width = c.width;
    engine.screen().height = c.height;
    state.SelectedMode = c.mode;
    state.LevelNo = c.levelNo;
    // A counter of 14 opens Day levels 1 to 15 and 39 opens Night levels 1 to 40, so the level
    // grids are checked at their fullest.
    store("opl", 14);
    store("UnlockedLevelsNightMode", 39);
    store("SetRewardOnce", 1);
    open(c.scene);
    // Show the proceed button as well, where there is one.
    if (engine::Entity* next = engine.find("nextButton"); !next && c.scene == scenes::kLevelSelect)
        click("OnClickLevelButton" + std::to_string(state.LevelNo));
    const auto buttons = visibleButtons();
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* b : buttons) {
        const auto* rt = b->entity().getComponent<engine::RectTransform>();
        const engine::UiRect r = rt->screenRect();
        // Turns canvas units into pixels. Since y grows upwards, the banner strip is taken off the
        // height: at 720 pixels and a scale of 1, a button's top edge may reach 615.
        const float scale = rt->canvas()->scaleFactor();
        const std::string name = b->entity().name();
        EXPECT_GE(r.x, 0.0f) << name;
        EXPECT_GE(r.y, 0.0f) << name;
        EXPECT_LE(r.x + r.width, static_cast<float>(c.width)) << name;
        // The banner takes 90 of its own units at the top, a little more than 100 of ours.
        EXPECT_LE(r.y + r.height, static_cast<float>(c.height) - 105.0f * scale) << name;
        for (engine::Button* other : buttons) {
            if (other == b || related(b->entity(), other->entity())) continue;
            EXPECT_FALSE(
                overlap(r, other->entity().getComponent<engine::RectTransform>()->screenRect()))
                << name << " overlaps " << other->entity().name();
        }
    }
}

using Mode = GameConstantsLocal::Mode;

// 1280 x 720 is 16:9 and 2400 x 1080 is the wider 20:9, so the canvas has to fit two different
// shapes. The names hold only letters because GoogleTest accepts no spaces or dashes in them.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLayoutTest,
    ::testing::Values(
        LayoutCase{"ModeSelectDesktop", 1280, 720, scenes::kModeSelect, Mode::Day, 1},
        LayoutCase{"ModeSelectPhone", 2400, 1080, scenes::kModeSelect, Mode::Day, 1},
        LayoutCase{"LevelSelectDesktop", 1280, 720, scenes::kLevelSelect, Mode::Day, 1},
        LayoutCase{"LevelSelectPhone", 2400, 1080, scenes::kLevelSelect, Mode::Day, 1},
        LayoutCase{"NightLevelsDesktop", 1280, 720, scenes::kLevelSelect, Mode::Night, 1},
        LayoutCase{"NightLevelsPhone", 2400, 1080, scenes::kLevelSelect, Mode::Night, 1},
        LayoutCase{"ArmouryOwnedGunDesktop", 1280, 720, scenes::kArmoury, Mode::Day, 1},
        LayoutCase{"ArmouryOwnedGunPhone", 2400, 1080, scenes::kArmoury, Mode::Day, 1},
        LayoutCase{"ArmouryLockedGunPhone", 2400, 1080, scenes::kArmoury, Mode::Day, 7}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
