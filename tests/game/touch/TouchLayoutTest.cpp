#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/touch/TouchLogic.h"
#include "tests/game/frontend/ScreenFixture.h"

// The on-screen touch controls of a mission and of a stand-alone level: on screen, below the
// ad banner, and clear of the HUD's buttons and texts and of each other, on a desktop window
// and on a wide phone.
namespace game {
namespace {

struct TouchLayoutCase {
    const char* what;
    int width, height;
    int scene;
};
void PrintTo(const TouchLayoutCase& c, std::ostream* os) {
    *os << c.what;
}

class TouchLayoutTest : public testing::ScreenFixture,
                        public ::testing::WithParamInterface<TouchLayoutCase> {
  protected:
    static bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width &&
               a.y + 0.5f < b.y + b.height && b.y + 0.5f < a.y + a.height;
    }
    static engine::UiRect rectOf(const engine::Entity& e) {
        return e.getComponent<engine::RectTransform>()->screenRect();
    }
    // Panels and pop-ups cover the whole game while they are up; only the HUD shares the screen.
    static bool onAPanel(const engine::Entity& e) {
        for (const engine::Transform* t = &e.transform(); t; t = t->parent()) {
            const std::string& n = t->entity().name();
            if (n == "PopUp" || (n.size() > 5 && n.compare(n.size() - 5, 5, "Panel") == 0))
                return true;
        }
        return false;
    }
    static bool related(const engine::Entity& a, const engine::Entity& b) {
        return a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform());
    }
};

TEST_P(TouchLayoutTest, TheTouchControlsStayClearOfTheHud) {
    const TouchLayoutCase& c = GetParam();
    engine.screen().width = c.width;
    engine.screen().height = c.height;
    state.SelectedMode = GameConstantsLocal::Mode::Day;
    state.LevelNo = 1;
    open(c.scene);
    // A first touch brings the mission's controls up.
    engine.input().push(
        {engine::InputEvent::Kind::Touch, "", false, 0, engine::TouchPhase::Began, {5.0f, 5.0f}});
    run(0.1);

    // The controls: every touch dispatcher that is not the look pad, which lies under all.
    std::vector<engine::Entity*> controls;
    for (TouchLogic* t : engine.findObjectsOfType<TouchLogic>())
        if (t->entity().name().find("LookPad") == std::string::npos)
            controls.push_back(&t->entity());
    for (engine::Button* b : engine.findObjectsOfType<engine::Button>())
        if (b->entity().name().find("Btn") != std::string::npos &&
            b->entity().name().find("OK") == std::string::npos)
            controls.push_back(&b->entity());  // a stand-alone level's FIRE, ZOOM, GUN, JUMP
    ASSERT_GE(controls.size(), 5u);

    std::vector<engine::Entity*> hud;
    for (engine::Button* b : engine.findObjectsOfType<engine::Button>())
        if (!onAPanel(b->entity())) hud.push_back(&b->entity());
    for (engine::Text* t : engine.findObjectsOfType<engine::Text>())
        if (!t->text->empty() && !onAPanel(t->entity())) hud.push_back(&t->entity());

    for (engine::Entity* e : controls) {
        const engine::UiRect r = rectOf(*e);
        const float scale = e->getComponent<engine::RectTransform>()->canvas()->scaleFactor();
        EXPECT_GE(r.x, 0.0f) << e->name();
        EXPECT_GE(r.y, 0.0f) << e->name();
        EXPECT_LE(r.x + r.width, static_cast<float>(c.width)) << e->name();
        EXPECT_LE(r.y + r.height, static_cast<float>(c.height) - 105.0f * scale) << e->name();
        for (engine::Entity* other : hud) {
            if (other == e || related(*e, *other)) continue;
            if (std::find(controls.begin(), controls.end(), other) != controls.end() &&
                other->name() > e->name())
                continue;  // each pair of controls once
            EXPECT_FALSE(overlap(r, rectOf(*other))) << e->name() << " covers " << other->name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TouchLayoutTest,
    ::testing::Values(TouchLayoutCase{"MissionDesktop", 1280, 720, scenes::kMission},
                      TouchLayoutCase{"MissionPhone", 2400, 1080, scenes::kMission},
                      TouchLayoutCase{"LevelSceneDesktop", 1280, 720, standalone::position(1)},
                      TouchLayoutCase{"LevelScenePhone", 2400, 1080, standalone::position(1)}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
