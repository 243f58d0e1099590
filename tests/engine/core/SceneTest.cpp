/*
 * Checks how scenes are requested, built, switched and torn down, and what outlives a switch. Flow
 * registers S0 to S2, each with a Marker that counts its own destruction into a shared counter,
 * and a three-stage scene "Big", then makes S0 active. Tests ask for a load and step frames, since
 * a request takes effect inside a later frame call and not at the call itself. They then read the
 * active scene, the counter and what can be found by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::Entity;
using engine::Scene;

constexpr float kFrame = 1.0f / 60.0f;

class Marker : public engine::Component {
  public:
    // Left null, destruction goes uncounted; otherwise the int it points to has to be alive when
    // the marker is destroyed.
    int* destroyed = nullptr;
    void onDestroyed() override {
        if (destroyed) ++*destroyed;
    }
};

// The scene builders capture this and run again at each load, so a Flow has to stay where it was
// constructed for as long as its engine loads scenes.
struct Flow {
    Engine engine;
    int destroyedMarkers = 0;
    Flow() {
        for (int i = 0; i < 3; ++i) {
            engine.scenes().add("S" + std::to_string(i), i, [this](Scene& s) {
                s.createEntity("content").addComponent<Marker>().destroyed = &destroyedMarkers;
            });
        }
        // Three stages: an asynchronous load takes a frame for each.
        engine.scenes().addStaged(
            "Big", 7,
            {[](Scene& s) { s.createEntity("part1"); }, [](Scene& s) { s.createEntity("part2"); },
             [](Scene& s) { s.createEntity("part3"); }});
        engine.loadSceneNow(0);
    }
};

TEST(Scenes, SynchronousLoadSwitchesAtTheEndOfTheFrame) {
    Flow f;
    f.engine.scenes().load("S2");
    EXPECT_EQ(f.engine.scenes().activeName(), "S0") << "no switch mid-frame";
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.scenes().activeName(), "S2");
    EXPECT_EQ(f.engine.scenes().activePosition(), 2);
    EXPECT_EQ(f.destroyedMarkers, 1) << "the old scene's objects are destroyed";
    f.engine.scenes().load(1);
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.scenes().activeName(), "S1");
    // Reloading destroys and rebuilds the active scene although its name stays the same. With S0,
    // the first S1 and now this one torn down, the counter reaches 3.
    f.engine.scenes().reloadActive();
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.scenes().activeName(), "S1");
    EXPECT_EQ(f.destroyedMarkers, 3);
}

TEST(Scenes, SwitchListenersRunWhenTheOldSceneIsGoneAndTheNewOneNotYetStarted) {
    Flow f;
    struct Seen {
        std::string active;
        int destroyedMarkers;
    };
    std::vector<Seen> seen;
    f.engine.afterSceneSwitch([&] {
        seen.push_back({f.engine.scenes().activeName(), f.destroyedMarkers});
    });
    f.engine.scenes().load("S2");
    f.engine.frame(kFrame);
    f.engine.scenes().loadAsync("Big");
    // "Big" needs four frames, three stages and the switch, so five are enough. It replaces S2,
    // whose marker raises the count to 2.
    for (int i = 0; i < 5; ++i) f.engine.frame(kFrame);
    ASSERT_EQ(seen.size(), 2u) << "once a switch, asynchronous loads included";
    EXPECT_EQ(seen[0].active, "S2");
    EXPECT_EQ(seen[0].destroyedMarkers, 1) << "S0's objects were destroyed first";
    EXPECT_EQ(seen[1].active, "Big");
    EXPECT_EQ(seen[1].destroyedMarkers, 2);
}

TEST(Scenes, AnOutcomeBelongsToTheSceneThatReportedIt) {
    // A component of the scene reports the outcome; a reload or another scene starts without one.
    Flow f;
    // The override is private here but is still reached by virtual dispatch through Component.
    class Winner : public engine::Component {
        void update() override { engine().reportOutcome(engine::Outcome::Won); }
    };
    f.engine.scenes().add("Won", 8,
                          [](Scene& s) { s.createEntity("rules").addComponent<Winner>(); });
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.outcome(), engine::Outcome::None);
    f.engine.scenes().load("Won");
    // The switch ends the first frame, so Winner gets its first update, and reports, in the
    // second.
    f.engine.frame(kFrame);
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.outcome(), engine::Outcome::Won);
    f.engine.scenes().reloadActive();
    // The old Winner still updates and reports Won in this frame; the switch at its end clears
    // that, and the rebuilt Winner has not updated yet.
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.outcome(), engine::Outcome::None) << "a reload starts afresh";
    f.engine.scenes().load("S1");
    f.engine.frame(kFrame);
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.outcome(), engine::Outcome::None);
}

TEST(Scenes, AsynchronousLoadReportsProgressOverSeveralFrames) {
    Flow f;
    auto op = f.engine.scenes().loadAsync("Big");
    std::vector<float> progress;
    // The bound of 6 ends the loop if the load never finishes, which the assertion after it then
    // reports.
    for (int i = 0; i < 6 && !op->isDone; ++i) {
        f.engine.frame(kFrame);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    // The stages share the first 0.9 evenly, 0.3 for each of three; the last step to 1.0 is the
    // switch itself.
    const std::vector<float> expected{0.3f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f);
    EXPECT_EQ(f.engine.scenes().activeName(), "Big");
    EXPECT_NE(f.engine.find("part3"), nullptr);
}

TEST(Scenes, AsynchronousLoadCanWaitForActivation) {
    Flow f;
    auto op = f.engine.scenes().loadAsync("S1");
    // Set before any frame runs, or the load could activate first. Progress then holds at 0.9
    // however many frames pass, and one frame after permission is given completes the switch.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) f.engine.frame(kFrame);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(f.engine.scenes().activeName(), "S0");
    EXPECT_EQ(f.engine.findObjectsOfType<Marker>().size(), 1u)
        << "the staged scene is not live yet";
    op->allowSceneActivation = true;
    f.engine.frame(kFrame);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(f.engine.scenes().activeName(), "S1");
}

TEST(Scenes, UnknownSceneIsLoggedAndIgnored) {
    Flow f;
    f.engine.scenes().load("Nowhere");
    f.engine.frame(kFrame);
    // Positions 0, 1, 2 and 7 are taken, so 42 matches no scene. A frame follows each bad request,
    // so a switch wrongly queued would show.
    f.engine.scenes().load(42);
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.scenes().activeName(), "S0");
    EXPECT_TRUE(f.engine.log().contains("scene: no scene named \"Nowhere\""));
    EXPECT_TRUE(f.engine.log().contains("scene: nothing registered at list position 42"));
}

TEST(Scenes, SurvivorsMoveAcrossLoadsWithTheirChildren) {
    Flow f;
    Entity& keeper = f.engine.activeScene().spawn(
        "keeper", [](Entity& e) { e.scene().createEntity("child", &e).addComponent<Marker>(); });
    // Marking the parent moves its whole subtree into the persistent scene. The entity is moved
    // and not copied: the reference held here stays valid, and find returns the same address after
    // the load.
    f.engine.dontDestroyOnLoad(keeper);
    f.engine.scenes().load("S1");
    f.engine.frame(kFrame);
    EXPECT_EQ(f.engine.find("keeper"), &keeper);
    EXPECT_NE(f.engine.find("keeper/child"), nullptr);
    EXPECT_EQ(&keeper.child(0)->scene(), &f.engine.persistentScene());
    EXPECT_EQ(f.engine.find("content")->scene().name(), "S1");
}

TEST(Scenes, DestroyDuringLoadLeavesNothingDangling) {
    Flow f;
    // Both scenes name their object "content". The 5 s delay is 300 frames, and S0 goes on the
    // first, so the 400 frames below pass the due time with only S1's object left to be hit by
    // mistake.
    f.engine.destroy(*f.engine.find("content"), 5.0f);  // due after the scene is gone
    f.engine.scenes().load("S1");
    f.engine.frame(kFrame);
    for (int i = 0; i < 400; ++i) f.engine.frame(kFrame);
    EXPECT_NE(f.engine.find("content"), nullptr) << "the new scene's object is not hit";
}

}  // namespace
