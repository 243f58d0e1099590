/*
 * Steps an engine by hand with known frame lengths and checks the frame rate counter's figure, its
 * use of real time and the place of its label.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/hud/CountGameFPS.h"

namespace {

struct Counter {
    engine::Engine engine;
    game::CountGameFPS* fps = nullptr;
    Counter() {
        engine.scenes().add("A", 0, [](engine::Scene& s) {
            s.createEntity("FPS").addComponent<game::CountGameFPS>();
        });
        engine.loadSceneNow("A");
        fps = engine.findObjectOfType<game::CountGameFPS>();
    }
};

TEST(CountGameFPS, ShowsZeroUntilTheFirstIntervalHasPassed) {
    Counter c;
    // Eighth-second frames add up exactly. The count starts on the first frame.
    for (int i = 0; i < 5; ++i) c.engine.frame(0.125f);  // 0.5 s since the start: not more
    EXPECT_EQ(c.fps->labelText(), "FPS: 0.00");
    c.engine.frame(0.125f);
    // The first frame starts the clock but is counted too: 6 / 0.625 = 9.60, although only five
    // steps of 0.125 s have passed.
    EXPECT_EQ(c.fps->labelText(), "FPS: 9.60") << "six frames in 0.625 s";
    EXPECT_EQ(c.fps->frames, 0.0);
}

TEST(CountGameFPS, MeasuresRealTimeWhileThePauseFreezesTheGame) {
    Counter c;
    c.engine.time().timeScale = 0.0f;
    // The first interval reads a little high because it counts the starting frame, so the run goes
    // on into a later one.
    for (int i = 0; i < 61; ++i) c.engine.frame(1.0f / 40.0f);
    EXPECT_NEAR(c.fps->fps, 40.0, 1e-3);
}

TEST(CountGameFPS, LabelSitsAtTheOffsetsFromTheBottomRight) {
    Counter c;
    c.engine.screen() = {800, 600};
    c.fps->x_location = 120;
    c.fps->y_location = 40;
    c.engine.frame(1.0f / 60.0f);
    c.engine.runGuiPass();
    ASSERT_EQ(c.engine.gui().labels().size(), 1u);
    const auto& l = c.engine.gui().labels()[0];
    // The offsets count back from the window's far edges: 800 - 120 = 680 and 600 - 40 = 560.
    EXPECT_FLOAT_EQ(l.rect.x, 680);
    EXPECT_FLOAT_EQ(l.rect.y, 560);
    EXPECT_FLOAT_EQ(l.rect.width, 100);
    EXPECT_FLOAT_EQ(l.rect.height, 30);
    EXPECT_EQ(l.text, "FPS: 0.00");
}

}  // namespace
