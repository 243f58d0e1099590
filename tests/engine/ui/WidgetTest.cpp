/*
 * Runs a real engine with a small three-button scene and checks layout, mouse clicks, clicks by
 * name, a position tween and immediate labels. Mouse and named-click events are only queued, and
 * the tests then run a frame before looking at click counts, button state or what the game still
 * sees of the mouse. The layout tests need no frame: they set the screen size and read the
 * rectangles straight away. Pointer positions are in pixels and rely on a 1280x720 screen, where
 * Play spans x 540 to 740 and Overlay 640 to 840.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/ui/MouseEvents.h"

namespace {

using engine::Engine;
using engine::Entity;
using engine::InputEvent;

constexpr float kFrame = 1.0f / 60.0f;

struct Screen {
    Engine engine;
    // The button callbacks raise these counters through `this`, so a Screen must not be moved once
    // built.
    int playClicks = 0;
    int overlayClicks = 0;
    Screen() {
        engine.scenes().add("UI", 0, [this](engine::Scene& s) {
            Entity& canvas = engine::ui::canvas(s);
            engine::ui::button(canvas, "Play", "PLAY", {0.5f, 0.5f}, {0, 0}, {200, 100},
                               [this] { ++playClicks; });
            // Anchored to the far corner, so its position depends on both screen dimensions. It
            // has no callback, so clicking it must work without one.
            engine::ui::button(canvas, "Corner", "", {1.0f, 1.0f}, {-50, -50}, {100, 100}, nullptr);
            // A later sibling covering Play's right half: drawn on top, so it takes the press.
            engine::ui::button(canvas, "Overlay", "", {0.5f, 0.5f}, {100, 0}, {200, 100},
                               [this] { ++overlayClicks; });
        });
        engine.loadSceneNow("UI");
    }
    // Queues the events only; they take effect in the next engine.frame().
    void mouse(glm::vec2 at, bool down) { engine::testing::pushMouse(engine.input(), at, down); }
    engine::UiRect rectOf(const char* name) {
        return engine.find(name)->getComponent<engine::RectTransform>()->screenRect();
    }
};

// A window size with the rectangles expected for it in pixels, where x and y are the corner
// nearest the origin.
struct Layout {
    int width, height;
    engine::UiRect play, corner;
};

// Named by the screen size, e.g. Width1280Height720.
std::string layoutName(const Layout& l) {
    return "Width" + std::to_string(l.width) + "Height" + std::to_string(l.height);
}

// Lets GoogleTest print a failing row by its size. It is found through argument-dependent lookup
// and so must stay in Layout's namespace.
void PrintTo(const Layout& l, std::ostream* os) {
    *os << layoutName(l);
}

class Layouts : public ::testing::TestWithParam<Layout> {};

TEST_P(Layouts, AnchorsScaleFromTheReferenceResolution) {
    const Layout l = GetParam();
    Screen s;
    // The size changes after the scene was loaded and no frame follows, so the rectangles must
    // come from the current screen size and not from one kept at load time.
    s.engine.screen() = {l.width, l.height};
    const auto play = s.rectOf("Play");
    const auto corner = s.rectOf("Corner");
    EXPECT_NEAR(play.x, l.play.x, 0.5f);
    EXPECT_NEAR(play.y, l.play.y, 0.5f);
    EXPECT_NEAR(play.width, l.play.width, 0.5f);
    // For 1024x768 the scale is 0.8: the centre lies 50 * 0.8 = 40 in from the right edge, at 984,
    // and half the width is another 40, which gives 944.
    EXPECT_NEAR(corner.x, l.corner.x, 0.5f);
    EXPECT_NEAR(corner.y, l.corner.y, 0.5f);
    EXPECT_NEAR(corner.width, l.corner.width, 0.5f);
}

// The reference rectangle fits the window: 2560x1440 doubles, 2400x1080 takes the height's
// 1.5, 1024x768 the width's 0.8.
INSTANTIATE_TEST_SUITE_P(
    Table, Layouts,
    ::testing::Values(Layout{1280, 720, {540, 310, 200, 100}, {1180, 620, 100, 100}},
                      Layout{2560, 1440, {1080, 620, 400, 200}, {2360, 1240, 200, 200}},
                      Layout{2400, 1080, {1200 - 150, 540 - 75, 300, 150}, {2250, 930, 150, 150}},
                      Layout{1024, 768, {512 - 80, 384 - 40, 160, 80}, {944, 688, 80, 80}}),
    [](const auto& info) { return layoutName(info.param); });

TEST(Widgets, PressAndReleaseOverTheSameButtonClicks) {
    Screen s;
    s.engine.frame(kFrame);
    // Left of x 640, where Overlay begins, so only Play lies under this point.
    const glm::vec2 playLeft{560, 360};
    s.mouse(playLeft, true);
    s.engine.frame(kFrame);
    EXPECT_TRUE(s.engine.find("Play")->getComponent<engine::Button>()->pressed());
    s.mouse(playLeft, false);
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 1);

    // Pressed on Play, released off it: no click.
    s.mouse(playLeft, true);
    s.engine.frame(kFrame);
    s.mouse({10, 10}, false);
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 1);

    // The overlay is on top where the two overlap.
    s.mouse({700, 360}, true);
    s.mouse({700, 360}, false);
    s.engine.frame(kFrame);
    EXPECT_EQ(s.overlayClicks, 1);
    EXPECT_EQ(s.playClicks, 1);
}

// A press that a button takes is not the game's: the click that dismisses a panel must not
// also pull the trigger behind it, even when press and release fall in one frame.
TEST(Widgets, APressOnAButtonIsTheWidgetsAloneAPressElsewhereOrWithTheCursorHeldIsTheGames) {
    Screen s;
    s.engine.frame(kFrame);
    // A reference to the engine's own input, so every check below sees the state left by the
    // latest frame.
    const engine::Input& in = s.engine.input();
    const glm::vec2 playLeft{560, 360};
    s.mouse(playLeft, true);
    s.engine.frame(kFrame);
    EXPECT_FALSE(in.getMouseButtonDown(0));
    EXPECT_FALSE(in.getMouseButton(0));
    // A frame with no new events: the button is still down, and the game must go on not seeing it.
    s.engine.frame(kFrame);
    EXPECT_FALSE(in.getMouseButton(0)) << "held on the button, still the widgets'";
    s.mouse(playLeft, false);
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 1);

    // Both events fall in one frame, so the widget has to claim the press and count the click in
    // the same pass.
    s.mouse(playLeft, true);
    s.mouse(playLeft, false);
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 2);
    EXPECT_FALSE(in.getMouseButtonDown(0)) << "a quick click inside one frame";

    const glm::vec2 empty{10, 10};
    s.mouse(empty, true);
    s.engine.frame(kFrame);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_TRUE(in.getMouseButton(0));
    s.mouse(empty, false);
    s.engine.frame(kFrame);
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_EQ(s.playClicks, 2);

    // Held for mouse look, the cursor was left over Play: a press there is the trigger.
    s.engine.platform().setCursorLocked(true);
    s.mouse(playLeft, true);
    s.engine.frame(kFrame);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    s.mouse(playLeft, false);
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 2) << "a held cursor pressed the button it was left over";
}

TEST(Widgets, DisabledOrHiddenButtonsDoNotClick) {
    Screen s;
    s.engine.frame(kFrame);
    s.engine.find("Play")->getComponent<engine::Button>()->interactable = false;
    s.mouse({560, 360}, true);
    s.mouse({560, 360}, false);
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 0);
    // Enabled again so that being hidden is the only thing left that can stop the next click.
    s.engine.find("Play")->getComponent<engine::Button>()->interactable = true;
    s.engine.find("Play")->setActive(false);
    s.engine.input().push({InputEvent::Kind::ClickNamed, "Play"});
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 0);
    EXPECT_TRUE(s.engine.log().contains("input: no active widget named Play to click"));
}

TEST(Widgets, NamedClickGoesThroughTheHitTest) {
    Screen s;
    // Two named clicks in one frame: the second must not be lost, though the first goes to a
    // button without a callback.
    s.engine.input().push({InputEvent::Kind::ClickNamed, "Corner"});
    s.engine.input().push({InputEvent::Kind::ClickNamed, "Overlay"});
    s.engine.frame(kFrame);
    EXPECT_EQ(s.overlayClicks, 1);
    // Play's centre lies under the overlay: a click there lands on the overlay.
    s.engine.input().push({InputEvent::Kind::ClickNamed, "Play"});
    s.engine.frame(kFrame);
    EXPECT_EQ(s.playClicks, 0);
    EXPECT_EQ(s.overlayClicks, 2);
}

TEST(Widgets, PositionTweenSlidesOnceEnabledEvenWhenPaused) {
    Screen s;
    Entity* panel = s.engine.find("Corner");
    // Authored while the panel is hidden, as a scene would have it.
    panel->setActive(false);
    // Added while the panel is inactive so that from, to and duration are filled in before
    // enabling starts the slide.
    auto& tween = panel->addComponent<engine::PositionTween>();
    tween.from = {-50, 200, 0};
    tween.to = {-50, -50, 0};
    tween.duration = 0.5f;
    panel->setActive(true);
    auto* rt = panel->getComponent<engine::RectTransform>();
    // No frame has run since enabling, so the start position must be applied at once. The panel
    // was built at y -50, which makes 200 proof of that.
    EXPECT_FLOAT_EQ(rt->anchoredPosition->y, 200.0f);
    // Stops game time; the slide must go on regardless.
    s.engine.time().timeScale = 0.0f;
    // 15 frames are 0.25 s, half the duration. The checks ask only for a value strictly between
    // the ends, so they don't depend on the shape of the curve.
    for (int i = 0; i < 15; ++i) s.engine.frame(kFrame);
    EXPECT_GT(rt->anchoredPosition->y, -50.0f);
    EXPECT_LT(rt->anchoredPosition->y, 200.0f);
    // 45 frames in all make 0.75 s, past the 0.5 s duration, so the panel must rest exactly on its
    // target and not overshoot.
    for (int i = 0; i < 30; ++i) s.engine.frame(kFrame);
    EXPECT_FLOAT_EQ(rt->anchoredPosition->y, -50.0f);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FLOAT_EQ(rt->anchoredPosition->y, 200.0f) << "enabling again starts over";
}

TEST(Widgets, ImmediateLabelsAreCollectedInTheDrawingPass) {
    struct Labeller : engine::Component {
        void onGui(engine::Gui& g) override { g.label({1, 2, 3, 4}, "hello"); }
    };
    Screen s;
    s.engine.find("Play")->addComponent<Labeller>();
    s.engine.frame(kFrame);
    // Labels are read only after this explicit pass, and exactly one is expected even though a
    // frame ran before it.
    s.engine.runGuiPass();
    // ASSERT ends the test here on a wrong count, because the next line indexes the first label.
    ASSERT_EQ(s.engine.gui().labels().size(), 1u);
    EXPECT_EQ(s.engine.gui().labels()[0].text, "hello");
}

}  // namespace
