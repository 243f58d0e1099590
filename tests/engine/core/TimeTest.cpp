/*
 * Checks the engine's clocks: scaled, unscaled and real time, the fixed-step count and the
 * smoothed frame time. Each test feeds chosen frame lengths to Engine::frame and reads the results
 * from time(). The table-driven part counts fixed updates through a component, with the expected
 * steps being frames times clamped length times scale, divided by the 0.02 s step.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;

class FixedCounter : public engine::Component {
  public:
    int steps = 0;
    float seenDelta = 0.0f;
    void fixedUpdate() override {
        ++steps;
        seenDelta = time().deltaTime;
    }
};

struct Case {
    const char* name;
    float timeScale;
    float frame;
    int frames;
    int fixedSteps;
    double scaledTime;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FixedSteps : public ::testing::TestWithParam<Case> {};

TEST_P(FixedSteps, FollowScaledTime) {
    const Case r = GetParam();
    Engine engine;
    engine.scenes().add("A", 0,
                        [](engine::Scene& s) { s.createEntity("c").addComponent<FixedCounter>(); });
    engine.loadSceneNow("A");
    engine.frame(0.0f);  // start hooks; no time passes
    engine.time().timeScale = r.timeScale;
    for (int i = 0; i < r.frames; ++i) engine.frame(r.frame);
    auto* c = engine.findObjectOfType<FixedCounter>();
    EXPECT_EQ(c->steps, r.fixedSteps);
    EXPECT_NEAR(engine.time().time, r.scaledTime, 1e-4);
    // The paused case runs no fixed update, so seenDelta would still be its initial 0.
    if (c->steps > 0) {
        EXPECT_FLOAT_EQ(c->seenDelta, 0.02f) << "fixed updates see the fixed step";
    }
}

// For example, DoubleSpeed gives 10 frames x 0.02 s x 2 = 0.4 s, which is 20 steps. The names
// become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, FixedSteps,
    ::testing::Values(Case{"SixtyFramesASecond", 1.0f, 1.0f / 60.0f, 60, 50, 1.0},  // 50 steps
                      Case{"Paused", 0.0f, 1.0f / 60.0f, 60, 0, 0.0},               // none at all
                      Case{"SlowMotion", 0.1f, 1.0f / 60.0f, 60, 5, 0.1},           // a tenth
                      Case{"LongFramesClamped", 1.0f, 1.0f, 3, 50, 1.0},            // to 1/3 s each
                      Case{"DoubleSpeed", 2.0f, 0.02f, 10, 20, 0.4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Time, UnscaledAndRealTimeRunWhilePaused) {
    Engine engine;
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.time().deltaTime, 0.0f);
    EXPECT_NEAR(engine.time().unscaledTime, 0.5, 1e-6);
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 0.5, 1e-6);
    EXPECT_EQ(engine.time().time, 0.0);
    EXPECT_EQ(engine.time().frameCount, 30);
}

// A 2 s frame advances game time by at most 1/3 s, while the real-time clock takes the full 2 s.
TEST(Time, ClampedFrameKeepsRealTimeTrue) {
    Engine engine;
    engine.frame(2.0f);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 2.0, 1e-6);
}

TEST(Time, SmoothedFrameTimeFollowsChanges) {
    Engine engine;
    engine.frame(0.01f);
    // The first frame sets the average outright, with no climb from zero.
    EXPECT_FLOAT_EQ(engine.time().smoothDeltaTime, 0.01f);
    for (int i = 0; i < 100; ++i) engine.frame(0.03f);
    EXPECT_NEAR(engine.time().smoothDeltaTime, 0.03f, 1e-4);
    // 0.2 s lies below the 1/3 s clamp, so a result under 0.2 comes from the smoothing alone.
    engine.frame(0.2f);
    EXPECT_GT(engine.time().smoothDeltaTime, 0.03f);
    EXPECT_LT(engine.time().smoothDeltaTime, 0.2f) << "one long frame is smoothed, not copied";
}

}  // namespace
