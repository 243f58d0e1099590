/*
 * Runs an engine frame by frame and checks which component hooks fire and in what order. Each test
 * builds a small scene from Recorder components that append to one journal vector, loads it, steps
 * frames of a fixed length and compares the journal with an exact list. Clearing the journal
 * between steps limits each comparison to what happened since. Together the cases pin the order
 * within a frame: fixed updates, start hooks, updates, routines, late updates, then destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::Entity;

// Writes each hook it hears into a shared journal.
class Recorder : public engine::Component {
  public:
    // The journal is held by reference, so it must outlive the component. The tests declare the
    // vector before the engine, which is therefore destroyed first.
    explicit Recorder(std::vector<std::string>& journal, std::string name = "r")
        : journal_(journal), name_(std::move(name)) {}
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    // Starting the routine here ties it to the start hook: a component that is switched off and on
    // again does not get this call twice, so it does not get its routine back either.
    void onSceneStarted() override {
        note("started");
        startRoutine(tick());
    }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }

  private:
    // Waits before it writes, so starting it leaves no entry; the first one comes a frame later.
    // The loop has no exit of its own and runs until the engine drops the routine.
    engine::Routine tick() {
        for (;;) {
            co_await engine::nextFrame();
            note("routine");
        }
    }
    // Prefixes the name, so that recorders can share a journal and still be told apart: b in
    // update gives "b:update".
    void note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string name_;
};

constexpr float kFrame = 0.02f;  // one fixed step per frame keeps the journal readable

TEST(FrameOrder, OneObjectThroughItsLife) {
    std::vector<std::string> j;
    Engine engine;
    engine.scenes().add("A", 0,
                        [&](engine::Scene& s) { s.createEntity("e").addComponent<Recorder>(j); });
    engine.loadSceneNow("A");
    // Loading wakes the component but does not start it; the start hook waits for the first frame.
    EXPECT_EQ(j, (std::vector<std::string>{"r:created", "r:enabled"}));

    j.clear();
    engine.frame(kFrame);
    // Fixed steps come before the start hook, so the first fixed update waits a frame.
    EXPECT_EQ(j, (std::vector<std::string>{"r:started", "r:update", "r:late"}));

    j.clear();
    engine.frame(kFrame);
    // The routine started in the previous frame resumes here for the first time, between update
    // and late update.
    EXPECT_EQ(j, (std::vector<std::string>{"r:fixed", "r:update", "r:routine", "r:late"}));

    j.clear();
    // Destruction is deferred: the object still goes through one whole frame, and only then gets
    // its disabled and destroyed hooks.
    engine.destroy(*engine.find("e"));
    engine.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"r:fixed", "r:update", "r:routine", "r:late",
                                           "r:disabled", "r:destroyed"}));
    EXPECT_EQ(engine.find("e"), nullptr);
}

TEST(FrameOrder, DeactivationDisablesAndStopsRoutinesReactivationDoesNotRestart) {
    std::vector<std::string> j;
    Engine engine;
    engine.scenes().add("A", 0,
                        [&](engine::Scene& s) { s.createEntity("e").addComponent<Recorder>(j); });
    engine.loadSceneNow("A");
    engine.frame(kFrame);
    // The pointer is kept because find returns null once the entity is inactive, and it is needed
    // below to switch it on again.
    Entity* e = engine.find("e");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(engine.routines().size(), 1u);

    j.clear();
    // The disabled hook and the removal of the routine both happen inside this call, without
    // waiting for a frame.
    e->setActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"r:disabled"}));
    EXPECT_EQ(engine.routines().size(), 0u);
    engine.frame(kFrame);
    EXPECT_EQ(j.size(), 1u) << "an inactive object gets no updates";
    EXPECT_EQ(engine.find("e"), nullptr) << "lookup by name sees active objects only";

    j.clear();
    e->setActive(true);
    engine.frame(kFrame);
    // No "started" and no "routine" here: the start hook has already run once. For the same reason
    // the fixed update comes in the very first frame back.
    EXPECT_EQ(j, (std::vector<std::string>{"r:enabled", "r:fixed", "r:update", "r:late"}));
}

TEST(FrameOrder, ChildOfInactiveParentWakesOnlyWhenActivated) {
    std::vector<std::string> j;
    Engine engine;
    engine.scenes().add("A", 0, [&](engine::Scene& s) {
        Entity& parent = s.createEntity("parent");
        // Switched off before the child exists, so the child's component is never active while the
        // scene is built and even its created hook is held back.
        parent.setActive(false);
        s.createEntity("child", &parent).addComponent<Recorder>(j, "child");
    });
    engine.loadSceneNow("A");
    engine.frame(kFrame);
    EXPECT_TRUE(j.empty());

    // The inactive parent can't be found by name, so it is taken from the front of the scene's
    // entity list, where the first one created stands.
    engine.activeScene().entities().front()->setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"child:created", "child:enabled"}));
}

TEST(FrameOrder, ComponentAddedToLiveEntityWakesAtOnce) {
    std::vector<std::string> j;
    Engine engine;
    engine.scenes().add("A", 0, [](engine::Scene& s) { s.createEntity("e"); });
    engine.loadSceneNow("A");
    // No frame runs after this call, so both hooks must come from within addComponent.
    engine.find("e")->addComponent<Recorder>(j);
    EXPECT_EQ(j, (std::vector<std::string>{"r:created", "r:enabled"}));
}

TEST(FrameOrder, DisabledComponentStartsWhenEnabled) {
    std::vector<std::string> j;
    Engine engine;
    engine.scenes().add("A", 0, [&](engine::Scene& s) {
        // Disabling only the component, not its entity, still lets the created hook run; enabled
        // and started are held back.
        s.createEntity("e").addComponent<Recorder>(j).setEnabled(false);
    });
    engine.loadSceneNow("A");
    engine.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"r:created"}));
    j.clear();
    engine.find("e")->getComponent<Recorder>()->setEnabled(true);
    engine.frame(kFrame);
    // The enabled hook comes from setEnabled itself and the rest from the frame. There is no fixed
    // update yet, since that step precedes the start step.
    EXPECT_EQ(j, (std::vector<std::string>{"r:enabled", "r:started", "r:update", "r:late"}));
}

// The engine keeps lists of the components each per-frame hook reaches; these cases follow a
// component in and out of them and check the order stays that of registration.
TEST(FrameOrder, HookListsFollowEnableDisableAndKeepRegistrationOrder) {
    std::vector<std::string> j;
    Engine engine;
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    engine.scenes().add("A", 0, [&](engine::Scene& s) {
        a = &s.createEntity("a").addComponent<Recorder>(j, "a");
        b = &s.createEntity("b").addComponent<Recorder>(j, "b");
    });
    engine.loadSceneNow("A");
    // The first frame starts both components and their routines; the second brings the first fixed
    // updates and routine entries, so later frames show the full set.
    engine.frame(kFrame);
    engine.frame(kFrame);

    a->setEnabled(false);
    j.clear();
    engine.frame(kFrame);
    // A disabled component keeps its routines; only its hooks stop.
    EXPECT_EQ(
        j, (std::vector<std::string>{"b:fixed", "b:update", "a:routine", "b:routine", "b:late"}));

    // Enabled again, the older component is called first once more.
    a->setEnabled(true);
    j.clear();
    engine.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a:fixed", "b:fixed", "a:update", "b:update",
                                           "a:routine", "b:routine", "a:late", "b:late"}));

    // Switching the entity off takes it out of every list, as destroying it does.
    engine.find("b")->setActive(false);
    j.clear();
    engine.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a:fixed", "a:update", "a:routine", "a:late"}));
    // The next frame carries out the destroy and journals the last hooks of a, so the journal is
    // cleared only after it. The frame that follows must be silent, as b is still inactive.
    engine.destroy(a->entity());
    engine.frame(kFrame);
    j.clear();
    engine.frame(kFrame);
    EXPECT_TRUE(j.empty()) << j.front();
}

TEST(FrameOrder, AComponentEnabledDuringUpdatesIsCalledFromTheNextPass) {
    std::vector<std::string> j;
    Engine engine;
    Recorder* late = nullptr;
    // Switches another component on from inside the update pass, while the engine is walking its
    // components.
    class Enabler : public engine::Component {
      public:
        // Points at the test's variable rather than at the component, because the recorder is
        // created only after this is set.
        Recorder** target = nullptr;
        void update() override {
            if (*target && !(*target)->enabled()) (*target)->setEnabled(true);
        }
    };
    engine.scenes().add("A", 0, [&](engine::Scene& s) {
        // Registered before the recorder, so a pass that took in newcomers as it went would still
        // reach the recorder in the same frame and fail the test.
        s.createEntity("enabler").addComponent<Enabler>().target = &late;
        late = &s.createEntity("late").addComponent<Recorder>(j, "late");
    });
    engine.loadSceneNow("A");
    // The recorder was enabled by the load but no frame has run, so it is switched off before it
    // could start.
    late->setEnabled(false);
    j.clear();
    engine.frame(kFrame);
    // It starts in the next frame's start step, then runs every hook.
    EXPECT_EQ(j, (std::vector<std::string>{"late:enabled"}));
    j.clear();
    engine.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"late:started", "late:update", "late:late"}));
}

}  // namespace
