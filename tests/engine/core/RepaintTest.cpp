/*
 * Checks that an engine told to draw only changes renders a frame when the picture differs and
 * otherwise leaves it to the renderer's idle call. StillMenu builds a menu, attaches a counting
 * renderer and runs a few frames until nothing is left to draw. Tests then make a change and count
 * the renders over the next frames: one for a visible change, none for an invisible one, and none
 * once it has been shown. Input and property changes are made between frames, so they are picked
 * up by the frame that follows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/ui/MouseEvents.h"

namespace {

using engine::Entity;
using engine::InputEvent;

constexpr float kFrame = 1.0f / 60.0f;

// Each frame ends in one of the two calls, so the counters show how many frames were drawn and how
// many were left as they were.
class CountingRenderer : public engine::FrameRenderer {
  public:
    void render() override { ++draws; }
    void idle() override { ++idles; }
    int draws = 0, idles = 0;
};

// A label the test can move and rewrite, as an immediate-mode counter would.
class Label : public engine::Component {
  public:
    engine::Gui::Rect rect{10, 10, 100, 30};
    std::string text = "FPS: 60.00";
    void onGui(engine::Gui& gui) override { gui.label(rect, text); }
};

// A still menu: a title, a bar, a button and a label, drawn only when something changes.
struct StillMenu {
    engine::Engine engine;
    CountingRenderer renderer;
    int clicks = 0;
    engine::Text* title = nullptr;
    engine::Image* bar = nullptr;
    Label* label = nullptr;

    // Settling comes last, so that drawing the new scene is over before a test makes its own
    // change.
    StillMenu() {
        engine.scenes().add("Menu", 0, [this](engine::Scene& s) { build(s); });
        engine.scenes().add("Other", 1, [](engine::Scene& s) { engine::ui::canvas(s); });
        engine.loadSceneNow("Menu");
        engine.setRenderer(&renderer);
        engine.setDrawOnlyChanges(true);
        settle();
    }
    void build(engine::Scene& s) {
        Entity& canvas = engine::ui::canvas(s);
        title = engine::ui::text(canvas, "Title", "RIDGELINE", {0.5f, 0.8f}, {0, 0}, {600, 80})
                    .getComponent<engine::Text>();
        bar = engine::ui::panel(canvas, "Bar", {0.5f, 0.2f}, {0, 0}, {400, 20}, {1, 1, 1, 1})
                  .getComponent<engine::Image>();
        // The two buttons share an anchor, with Quit 150 lower. Both are 100 high, which leaves a
        // gap of 50, so a press at the centre of Play can't touch Quit.
        engine::ui::button(canvas, "Play", "PLAY", {0.5f, 0.5f}, {0, 0}, {200, 100},
                           [this] { ++clicks; });
        engine::ui::button(canvas, "Quit", "QUIT", {0.5f, 0.5f}, {0, -150}, {200, 100}, nullptr);
        label = &s.createEntity("Label").addComponent<Label>();
    }
    // Frames until the start-up changes are drawn and the screen is still.
    void settle() {
        for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    }
    // Returns the difference, so renders from the start-up or from earlier steps don't count.
    int drawsOver(int frames) {
        const int before = renderer.draws;
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
        return renderer.draws - before;
    }
    // The lookup sees active entities only and its result is dereferenced unchecked, so the name
    // must belong to one that is switched on.
    Entity& entity(const char* name) { return *engine.find(name); }
    // Only queues the event; a frame has to run before the widgets react.
    void mouse(glm::vec2 at, bool down) { engine::testing::pushMouse(engine.input(), at, down); }
    glm::vec2 centreOf(const char* name) {
        return entity(name).getComponent<engine::RectTransform>()->screenRect().center();
    }
};

TEST(Repaint, AStillScreenIsDrawnOnceAndThenNotAgain) {
    StillMenu menu;
    EXPECT_GE(menu.renderer.draws, 1) << "the first frame is drawn";
    const int idlesBefore = menu.renderer.idles;
    EXPECT_EQ(menu.drawsOver(120), 0) << "two seconds of nothing changing draw nothing";
    EXPECT_EQ(menu.renderer.idles - idlesBefore, 120) << "each undrawn frame is the renderer's";
    // Three frames from settling plus the 120 above.
    EXPECT_EQ(menu.engine.frameCount(), 123) << "the frames themselves still run";
}

TEST(Repaint, EveryFrameIsDrawnUnlessAskedToDrawOnlyChanges) {
    StillMenu menu;
    menu.engine.setDrawOnlyChanges(false);
    EXPECT_EQ(menu.drawsOver(10), 10);
    menu.engine.setDrawOnlyChanges(true);
    // Drawing only changes is on again here, yet continuous mode overrides it.
    menu.engine.repaint().setContinuous(true);
    EXPECT_EQ(menu.drawsOver(10), 10) << "a world in motion is drawn every frame";
}

// One row of the table below: an action on a settled menu and whether it should cost a render.
struct Change {
    const char* name;
    std::function<void(StillMenu&)> make;
    bool shows;  // whether the picture changes, so one frame is drawn
};

// Lets GoogleTest print the row by name in a failure message.
std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << c.name;
}

class RepaintChange : public ::testing::TestWithParam<Change> {};

TEST_P(RepaintChange, DrawsOneFrameForWhatShowsAndNoneForWhatDoesNot) {
    StillMenu menu;
    GetParam().make(menu);
    // The first frame after the change must take it in completely: a render put off by a frame
    // would fail here, and a repeated one in the next check.
    EXPECT_EQ(menu.drawsOver(1), GetParam().shows ? 1 : 0);
    EXPECT_EQ(menu.drawsOver(30), 0) << "once drawn, the screen is still again";
}

// Each row runs on a fresh menu, so rows can't affect one another. The names become test names and
// must be unique, made of letters, digits and underscores. Rows that write a value already held
// expect no render: it is the difference that counts, not the assignment.
const Change kChanges[] = {
    {"TextSet", [](StillMenu& m) { m.title->text = "PAUSED"; }, true},
    {"TextSetToWhatItHolds", [](StillMenu& m) { m.title->text = "RIDGELINE"; }, false},
    {"TextTypedInPlace", [](StillMenu& m) { m.title->text.edit([](std::string& t) { t += "!"; }); },
     true},
    {"TextColour",
     [](StillMenu& m) {
         m.title->color = {1, 0, 0, 1};
     },
     true},
    {"FontSize", [](StillMenu& m) { m.title->fontSize = 40; }, true},
    {"ImageFill", [](StillMenu& m) { m.bar->fillAmount -= 0.25f; }, true},
    {"ImagePicture", [](StillMenu& m) { m.bar->picture = "banner"; }, true},
    {"WidgetMoved",
     [](StillMenu& m) {
         m.bar->rectTransform()->anchoredPosition = {0, 30};
     },
     true},
    {"WidgetPlacedWhereItIs",
     [](StillMenu& m) {
         // Reads the plain value out and assigns it back, so the setter runs with an equal
         // position.
         m.bar->rectTransform()->anchoredPosition = m.bar->rectTransform()->anchoredPosition.get();
     },
     false},
    {"WidgetHidden", [](StillMenu& m) { m.entity("Bar").setActive(false); }, true},
    {"ComponentSwitchedOff", [](StillMenu& m) { m.title->setEnabled(false); }, true},
    {"ButtonMadeUninteractable",
     [](StillMenu& m) { m.entity("Play").getComponent<engine::Button>()->interactable = false; },
     true},
    {"WidgetAdded",
     [](StillMenu& m) {
         engine::ui::text(m.entity("Canvas"), "New", "NEW", {0.1f, 0.1f}, {0, 0}, {100, 40});
     },
     true},
    {"SiblingsReordered", [](StillMenu& m) { m.entity("Title").transform().setSiblingIndex(3); },
     true},
    {"ScreenResized",
     [](StillMenu& m) {
         m.engine.screen() = {2400, 1080};
     },
     true},
    {"LabelTextOnScreen", [](StillMenu& m) { m.label->text = "FPS: 59.00"; }, true},
    {"LabelTextOffScreen",
     [](StillMenu& m) {
         // Far outside the screen, so the rewritten text can't show.
         m.label->rect = {5000, 5000, 100, 30};
         m.engine.frame(kFrame);  // the label leaves the screen: that frame is drawn
         m.label->text = "FPS: 12.00";
     },
     false},
    {"FocusShownByAKey",
     [](StillMenu& m) {
         // The key moves no widget, but the focus it brings up is visible and so costs a render.
         m.engine.input().push({InputEvent::Kind::Key, "down", true});
     },
     true},
    {"MouseMovedOverNothing",
     [](StillMenu& m) {
         InputEvent move;
         move.kind = InputEvent::Kind::MouseMove;
         // Close to the corner and clear of the buttons, so no widget changes its look.
         move.position = {5, 5};
         m.engine.input().push(move);
     },
     false},
    {"ExposedByTheDesktop", [](StillMenu& m) { m.engine.repaint().note(); }, true},
};

// The suite takes its parameters from the table, so a new row there becomes a test by itself.
INSTANTIATE_TEST_SUITE_P(Still, RepaintChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Repaint, APressShowsAtOnceAndAgainOnRelease) {
    StillMenu menu;
    // Taken once and used for both events, so that press and release fall on the same button and
    // make a click.
    const glm::vec2 play = menu.centreOf("Play");
    menu.mouse(play, true);
    EXPECT_EQ(menu.drawsOver(1), 1) << "the pressed look";
    EXPECT_EQ(menu.drawsOver(5), 0);
    menu.mouse(play, false);
    EXPECT_EQ(menu.drawsOver(1), 1) << "the normal look again";
    EXPECT_EQ(menu.clicks, 1);
}

TEST(Repaint, TimersRunOnAStillScreenAndWhatTheyChangeIsDrawn) {
    StillMenu menu;
    // Half a second is 30 frames of 1/60 s. The 25 frames below reach about 0.42 s, and the 10
    // after them about 0.58 s, so the timer fires in the second group.
    menu.title->invoke([&menu] { menu.title->text = "READY"; }, 0.5);
    EXPECT_EQ(menu.drawsOver(25), 0) << "waiting shows nothing new";
    EXPECT_EQ(menu.drawsOver(10), 1) << "the timer fired and its text was drawn";
    EXPECT_EQ(menu.title->text, "READY");
}

TEST(Repaint, AFigureHoldingItsPoseIsNotDrawnAgainButOneThatMovesIs) {
    StillMenu menu;
    engine::Transform& arm = menu.engine.activeScene().createEntity("Arm").transform();
    arm.setLocalEulerAngles({10, 20, 0});
    arm.setPosition({1, 2, 3});
    // Absorbs the renders caused by creating the entity and giving it its first pose.
    menu.settle();
    int draws = 0;
    for (int i = 0; i < 30; ++i) {
        // What a posed figure does every frame, paused or not.
        arm.setLocalEulerAngles({10, 20, 0});
        arm.setPosition({1, 2, 3});
        // The scale was not set before the loop, so this checks that writing the default scale
        // counts as no change.
        arm.setLocalScale({1, 1, 1});
        arm.rotate({0, 0, 0});
        // Counted frame by frame, so the same pose is written again before each one.
        draws += menu.drawsOver(1);
    }
    EXPECT_EQ(draws, 0);
    // One degree on one axis is enough to draw again, and so is half a unit of movement below.
    arm.setLocalEulerAngles({10, 21, 0});
    EXPECT_EQ(menu.drawsOver(1), 1);
    arm.setPosition({1, 2, 3.5f});
    EXPECT_EQ(menu.drawsOver(1), 1);
}

TEST(Repaint, ASceneSwitchIsDrawn) {
    StillMenu menu;
    // The switch costs a single render, after which the new scene is as still as the old one.
    menu.engine.scenes().load("Other");
    EXPECT_EQ(menu.drawsOver(1), 1);
    EXPECT_EQ(menu.drawsOver(10), 0);
}

TEST(Repaint, AStillFrameCanBeDrawnAfterAllForAPicture) {
    StillMenu menu;
    // One more frame on the settled menu, which by now has nothing to draw, so the picture asked
    // for below is still owed.
    menu.engine.frame(kFrame);
    ASSERT_FALSE(menu.engine.drewLastFrame());
    menu.engine.drawIfUndrawn();
    EXPECT_TRUE(menu.engine.drewLastFrame());
    // The call above has already drawn this frame, so a second one must do nothing.
    menu.engine.drawIfUndrawn();
    EXPECT_EQ(menu.renderer.draws, 2) << "the start-up frame and the one asked for, once";
}

}  // namespace
