/*
 * Checks how coroutine routines owned by a component wait, nest and stop, and how timed calls run
 * beside them. World sets up an engine with one scene and one Sleeper, whose routines append a
 * label and the current frame number to its events list. A test starts routines, steps frames of
 * 1/60 s and compares that list, so seconds times 60, added to the frame of the start, give the
 * expected wake-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::Routine;

constexpr float kFrame = 1.0f / 60.0f;

// A component whose routines write the frame in which they woke up.
class Sleeper : public engine::Component {
  public:
    std::vector<std::string> events;

    // The length is taken by value, so the coroutine keeps its own copy while suspended. The
    // component is reached through this and has to outlive the wait.
    Routine scaled(double s) {
        co_await engine::wait(s);
        note("scaled");
    }
    Routine realtime(double s) {
        co_await engine::waitRealtime(s);
        note("real");
    }
    Routine frames(int n) {
        // Wakes n times and notes only after the last: started at frame 0 with n = 3, it writes
        // "frames@3".
        for (int i = 0; i < n; ++i) co_await engine::nextFrame();
        note("frames");
    }
    Routine inner() {
        co_await engine::wait(0.5);
        note("inner");
    }
    Routine outer() {
        note("outer-begin");
        co_await inner();
        note("outer-end");
    }
    Routine stopsItself() {
        co_await engine::nextFrame();
        stopAllRoutines();
        note("after-stop");  // runs on to the next wait, then dies
        co_await engine::nextFrame();
        note("never");
    }

    void note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(time().frameCount));
    }
};

// The engine's scene owns the Sleeper and s merely points at it, so s must not be used once the
// entity is destroyed.
struct World {
    Engine engine;
    Sleeper* s = nullptr;
    World() {
        engine.scenes().add(
            "A", 0, [](engine::Scene& sc) { sc.createEntity("s").addComponent<Sleeper>(); });
        engine.loadSceneNow("A");
        s = engine.findObjectOfType<Sleeper>();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
};

TEST(Routines, ScaledWaitEndsOnTheFrameThatReachesIt) {
    World w;
    w.s->startRoutine(w.s->scaled(1.0));
    // The wait of 1.0 s ends on frame 60; the 61st frame would expose a wait that ends one frame
    // late or notes twice.
    w.run(61);
    EXPECT_EQ(w.s->events, (std::vector<std::string>{"scaled@60"}));
}

TEST(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealtimeOrFrameWaits) {
    World w;
    w.engine.time().timeScale = 0.0f;
    w.s->startRoutine(w.s->scaled(0.1));
    w.s->startRoutine(w.s->realtime(0.1));
    w.s->startRoutine(w.s->frames(3));
    // At scale 0 the scaled wait gains nothing in 120 frames, while 0.1 s of real time is over on
    // frame 6. Back at scale 1 it needs its full 6 frames, hence 126 below.
    w.run(120);
    EXPECT_EQ(w.s->events, (std::vector<std::string>{"frames@3", "real@6"}));
    w.engine.time().timeScale = 1.0f;
    w.run(6);
    EXPECT_EQ(w.s->events.back(), "scaled@126");
}

// A full-screen ad covers the game: scaled and real-time waits both stand still (a countdown
// must not run out under the video), frame waits go on, and both resume where they stopped.
TEST(Routines, ASuspendedGameFreezesScaledAndRealtimeWaitsButNotFrameWaits) {
    World w;
    w.s->startRoutine(w.s->scaled(0.5));
    w.s->startRoutine(w.s->realtime(0.5));
    // 15 frames are 0.25 s, so each wait of 0.5 s has 0.25 s left. After 120 suspended frames the
    // count is 135, and 15 more frames end both waits on frame 150.
    w.run(15);  // a quarter of each wait has passed
    w.engine.setSuspended(true);
    w.s->startRoutine(w.s->frames(3));
    w.run(120);
    EXPECT_EQ(w.s->events, (std::vector<std::string>{"frames@18"}));
    EXPECT_TRUE(w.engine.time().suspended);
    EXPECT_EQ(w.engine.time().deltaTime, 0.0f);
    EXPECT_EQ(w.engine.time().screenDeltaTime(), 0.0f);
    EXPECT_GT(w.engine.time().unscaledDeltaTime, 0.0f);  // what plays over the game runs on
    w.engine.setSuspended(false);
    w.run(30);
    EXPECT_EQ(w.s->events, (std::vector<std::string>{"frames@18", "scaled@150", "real@150"}));
}

// "outer-begin@0" shows that a routine runs up to its first wait inside startRoutine, before any
// frame. The inner one ends after 0.5 s on frame 30, and the outer resumes on the frame after
// that.
TEST(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    World w;
    w.s->startRoutine(w.s->outer());
    w.run(40);
    EXPECT_EQ(w.s->events, (std::vector<std::string>{"outer-begin@0", "inner@30", "outer-end@31"}));
}

TEST(Routines, StopOneAndStopAll) {
    World w;
    auto a = w.s->startRoutine(w.s->scaled(0.1));
    w.s->startRoutine(w.s->frames(2));
    // Stopped before its first frame, the routine leaves no event, although 10 frames would have
    // covered its 6.
    w.s->stopRoutine(a);
    w.run(10);
    EXPECT_EQ(w.s->events, (std::vector<std::string>{"frames@2"}));
    w.s->startRoutine(w.s->scaled(0.1));
    w.s->startRoutine(w.s->outer());
    // One scaled, one outer and the inner that outer is waiting for make three. Outer has already
    // noted its beginning at frame 10, so that stays the last event once all are stopped.
    EXPECT_EQ(w.s->runningRoutineCount(), 3u) << "the nested routine counts too";
    w.s->stopAllRoutines();
    w.run(60);
    EXPECT_EQ(w.s->runningRoutineCount(), 0u);
    EXPECT_EQ(w.s->events.back(), "outer-begin@10");
}

// The stop comes in the middle of a resumed routine: the code up to its next co_await still runs,
// so "after-stop" is written on frame 1, and the wait after it never returns.
TEST(Routines, ARoutineMayStopItselfWhileRunning) {
    World w;
    w.s->startRoutine(w.s->stopsItself());
    w.run(5);
    EXPECT_EQ(w.s->events, (std::vector<std::string>{"after-stop@1"}));
    EXPECT_EQ(w.engine.routines().size(), 0u);
}

TEST(Routines, DestroyedOrDeactivatedOwnerStopsThem) {
    World w;
    w.s->startRoutine(w.s->scaled(0.1));
    // Deactivation drops the routines at once, without a frame in between, and a start that is
    // refused returns the handle 0.
    w.engine.find("s")->setActive(false);
    EXPECT_EQ(w.engine.routines().size(), 0u);
    EXPECT_EQ(w.s->startRoutine(w.s->scaled(0.1)), 0u) << "an inactive object cannot start one";
    w.engine.activeScene().entities().front()->setActive(true);
    w.s->startRoutine(w.s->scaled(0.1));
    w.engine.destroy(*w.engine.find("s"));
    // The wait would need 6 frames, so an empty list after a single one is due to the destruction
    // and not to the routine finishing.
    w.run(1);
    EXPECT_EQ(w.engine.routines().size(), 0u);
}

TEST(Routines, DelayedAndRepeatingCalls) {
    World w;
    std::vector<long long> once, repeated;
    w.s->invoke([&] { once.push_back(w.engine.time().frameCount); }, 0.5);
    // First call after 1.0 s, then one each 0.5 s: frames 60, 90, 120 and 150.
    w.s->invokeRepeating([&] { repeated.push_back(w.engine.time().frameCount); }, 1.0, 0.5);
    w.run(150);
    EXPECT_EQ(once, (std::vector<long long>{30}));
    EXPECT_EQ(repeated, (std::vector<long long>{60, 90, 120, 150}));

    // Stopping routines leaves timers alone; cancelling stops them; deactivation keeps them.
    w.s->stopAllRoutines();
    // The single call has fired and is gone, so just the repeating one is pending. It fires a
    // fifth time on frame 180 with its owner inactive; after cancelling, 60 frames that would have
    // brought two more calls bring none.
    EXPECT_EQ(w.s->pendingInvokeCount(), 1u);
    w.engine.find("s")->setActive(false);
    w.run(30);
    EXPECT_EQ(repeated.size(), 5u);
    w.s->cancelInvokes();
    w.run(60);
    EXPECT_EQ(repeated.size(), 5u);
}

}  // namespace
