#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/FrameFiguresPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"
#include "game/frontend/ScreenFixture.h"

// Every screen and every panel of a mission, laid out at the window sizes players have: no
// widget runs outside the window, no two buttons lie over each other, and no button lies under
// the ad banner across the top.
namespace game {
namespace {

constexpr float kBannerUnits = 90.0f;

struct Size {
    const char* name;
    int width, height;
};
const Size kSizes[] = {{"1280x720", 1280, 720},
                       {"1920x1080", 1920, 1080},
                       {"2400x1080", 2400, 1080},
                       {"1024x768", 1024, 768}};

// A screen, and the mission panel to show on it (empty: as the screen opens).
struct View {
    const char* name;
    int scene;
    const char* panel;
    const char* page;  // a button to click on it first (empty: none)
};
const View kViews[] = {
    {"MainMenu", scenes::kMainMenu, "", ""},
    {"MainMenuSettings", scenes::kMainMenu, "settingsPanel", ""},
    {"MainMenuSettingsKeys", scenes::kMainMenu, "settingsPanel", "settingsKeysTab"},
    {"ModeSelect", scenes::kModeSelect, "", ""},
    {"LevelSelect", scenes::kLevelSelect, "", ""},
    {"Armoury", scenes::kArmoury, "", ""},
    {"MissionObjective", scenes::kMission, "", ""},
    {"MissionHud", scenes::kMission, "HUD", ""},
    {"MissionPause", scenes::kMission, "pausePanel", ""},
    {"MissionSettings", scenes::kMission, "settingsPanel", ""},
    {"MissionGunChooser", scenes::kMission, "selectGunPanel", ""},
    {"MissionRevive", scenes::kMission, "revivePanel", ""},
    {"MissionFailed", scenes::kMission, "levelFailedPanel", ""},
    {"MissionCleared", scenes::kMission, "levelClearedPanel", ""},
};

struct LayoutCase {
    View view;
    Size size;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.view.name << "_" << c.size.name;
}

std::vector<LayoutCase> allCases() {
    std::vector<LayoutCase> out;
    for (const View& v : kViews)
        for (const Size& s : kSizes) out.push_back({v, s});
    return out;
}

class EveryScreenLayout : public testing::ScreenFixture,
                          public ::testing::WithParamInterface<LayoutCase> {
  protected:
    static bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width &&
               a.y + 0.5f < b.y + b.height && b.y + 0.5f < a.y + a.height;
    }
    static bool related(const engine::Entity& a, const engine::Entity& b) {
        return a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform());
    }
    // Hides the mission's other panels and shows `name` (with its page) over the HUD.
    void showPanel(const View& v) {
        if (!*v.panel) return;
        engine::Entity* canvas = engine.find("UiCanvas");
        if (!canvas) canvas = engine.find("Canvas");
        ASSERT_TRUE(canvas);
        engine::Transform* panel = canvas->transform().find(v.panel);
        ASSERT_TRUE(panel) << v.panel;
        if (v.scene == scenes::kMission)
            for (const char* other : {"objectivePanel", "pausePanel", "selectGunPanel",
                                      "revivePanel", "levelFailedPanel", "levelClearedPanel"})
                if (engine::Transform* t = canvas->transform().find(other))
                    t->entity().setActive(false);
        panel->entity().setActive(true);
        engine.frame(kFrame);
        if (*v.page) click(v.page);
    }
};

TEST_P(EveryScreenLayout, NothingLeavesTheWindowAndNoButtonsOverlap) {
    const LayoutCase& c = GetParam();
    engine.screen().width = c.size.width;
    engine.screen().height = c.size.height;
    state.SelectedMode = GameConstantsLocal::Mode::Day;
    state.LevelNo = 1;
    store("opl", 14);
    open(c.view.scene);
    showPanel(c.view);
    const float w = static_cast<float>(c.size.width), h = static_cast<float>(c.size.height);
    std::vector<engine::Button*> buttons;
    for (engine::Graphic* g : engine.findObjectsOfType<engine::Graphic>()) {
        const auto* rt = g->entity().getComponent<engine::RectTransform>();
        if (!rt || !rt->canvas()) continue;
        const engine::UiRect r = rt->screenRect();
        const std::string name = g->entity().name();
        // A hair of slack for rounding; a panel that stretches over its parent is inside.
        EXPECT_GE(r.x, -1.0f) << name;
        EXPECT_GE(r.y, -1.0f) << name;
        EXPECT_LE(r.x + r.width, w + 1.0f) << name;
        EXPECT_LE(r.y + r.height, h + 1.0f) << name;
        // Buttons a player can press: nothing else covers their centre.
        auto* b = g->entity().getComponent<engine::Button>();
        if (!b || !b->interactable) continue;
        const engine::Graphic* top = rt->canvas()->hitTest(r.center());
        if (top && (&top->entity() == &b->entity() ||
                    top->entity().transform().isChildOf(b->entity().transform())))
            buttons.push_back(b);
        else
            continue;
        // The banner is an opaque strip kBannerUnits tall on a canvas of the same scale: a
        // button beneath it cannot be seen or pressed.
        const float bannerBottom = h - kBannerUnits * rt->canvas()->scaleFactor();
        EXPECT_LE(r.y + r.height, bannerBottom + 1.0f) << name << " lies under the ad banner";
    }
    for (engine::Button* b : buttons)
        for (engine::Button* o : buttons) {
            if (o <= b || related(b->entity(), o->entity())) continue;
            EXPECT_FALSE(overlap(b->entity().getComponent<engine::RectTransform>()->screenRect(),
                                 o->entity().getComponent<engine::RectTransform>()->screenRect()))
                << b->entity().name() << " overlaps " << o->entity().name();
        }
}

// The mission card comes up over the running HUD: it must leave the counters across the top
// readable, the clock above all, since the card tells how long the mission lasts. The counters
// are checked where they sit whether or not this level shows them (the helicopter box shows
// only where gunships come).
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.name;
}
class MissionHudLayout : public testing::ScreenFixture,
                         public ::testing::WithParamInterface<Size> {};

TEST_P(MissionHudLayout, TheCardLeavesTheCountersAcrossTheTopClear) {
    engine.screen().width = GetParam().width;
    engine.screen().height = GetParam().height;
    state.SelectedMode = GameConstantsLocal::Mode::Day;
    state.LevelNo = 1;
    open(scenes::kMission);
    engine::Entity* canvas = engine.find("UiCanvas");
    ASSERT_TRUE(canvas);
    engine::Transform* card = canvas->transform().find("objectivePanel/objectiveCard");
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->entity().activeInHierarchy()) << "the card is up as the mission opens";
    const engine::UiRect c = card->entity().getComponent<engine::RectTransform>()->screenRect();
    for (const char* name :
         {"TimeText", "playerHealthBack", "OnClickPause", "killsLabel", "killsText", "countBox"}) {
        engine::Transform* t = canvas->transform().find(std::string("HUD/") + name);
        ASSERT_TRUE(t) << name;
        const engine::UiRect r = t->entity().getComponent<engine::RectTransform>()->screenRect();
        const bool apart = r.x + r.width <= c.x + 0.5f || c.x + c.width <= r.x + 0.5f ||
                           r.y + r.height <= c.y + 0.5f || c.y + c.height <= r.y + 0.5f;
        EXPECT_TRUE(apart) << "the card (its top edge at y " << c.y + c.height << ") covers "
                           << name << " (" << r.y << " to " << r.y + r.height << ")";
    }
}

// The frame figures (F3) go over whatever is on screen: over a mission in play they must hide
// none of its HUD, the touch controls included, whether they hold their own lines or a
// screenshot's note as well; over the main menu, none of its buttons (with the note, for its
// four seconds, a 1280x720 menu has no corner quite free of them).
TEST_P(MissionHudLayout, TheFrameFiguresHideNothingOfTheHudOrTheMenu) {
    const int w = GetParam().width, h = GetParam().height;
    engine.screen().width = w;
    engine.screen().height = h;
    for (const char* screen : {"mission", "main menu"}) {
        SCOPED_TRACE(screen);
        const bool mission = std::string(screen) == "mission";
        std::vector<size_t> lineCounts{7};
        if (mission) lineCounts.push_back(9);
        if (mission) {
            state.SelectedMode = GameConstantsLocal::Mode::Airstrike;
            state.LevelNo = 20;
            open(scenes::kMission);
            engine::Entity* canvas = engine.find("UiCanvas");
            ASSERT_TRUE(canvas);
            canvas->transform().find("objectivePanel")->entity().setActive(false);
            engine::Transform* touch = canvas->transform().find("HUD/TouchControls");
            ASSERT_TRUE(touch);
            touch->entity().setActive(true);
        } else {
            open(scenes::kMainMenu);
        }
        engine.frame(kFrame);
        int checked = 0;
        for (size_t lines : lineCounts) {
            const engine::UiRect panel = engine::FrameFiguresPanel::place(
                w, h, lines, engine::FrameFiguresPanel::shownWidgets(engine.events(), w, h));
            EXPECT_GE(panel.x, 0.0f);
            EXPECT_GE(panel.y, 0.0f);
            EXPECT_LE(panel.x + panel.width, static_cast<float>(w));
            EXPECT_LE(panel.y + panel.height, static_cast<float>(h));
            for (engine::Graphic* g : engine.findObjectsOfType<engine::Graphic>()) {
                const auto* rt = g->entity().getComponent<engine::RectTransform>();
                if (!rt || !rt->canvas() || !g->entity().activeInHierarchy()) continue;
                const engine::UiRect r = rt->screenRect();
                if (r.width >= static_cast<float>(w) - 1.0f) continue;  // stretched backdrops
                if (g->color->a <= 0.0f) continue;  // the touch look pad: drawn as nothing
                if (auto* t = dynamic_cast<engine::Text*>(g); t && t->text->empty()) continue;
                ++checked;
                const bool apart = r.x + r.width <= panel.x || panel.x + panel.width <= r.x ||
                                   r.y + r.height <= panel.y || panel.y + panel.height <= r.y;
                EXPECT_TRUE(apart) << lines << " lines of figures cover " << g->entity().name();
            }
        }
        EXPECT_GT(checked, 10) << "the screen's widgets were looked at";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MissionHudLayout, ::testing::ValuesIn(kSizes),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), 'x', '_');
                             return n;
                         });

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenLayout, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                             return std::string(info.param.view.name) + "_" +
                                    (info.param.size.width == 1280   ? "1280x720"
                                     : info.param.size.width == 1920 ? "1920x1080"
                                     : info.param.size.width == 2400 ? "2400x1080"
                                                                     : "1024x768");
                         });

}  // namespace
}  // namespace game
