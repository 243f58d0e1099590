/*
 * Frees parts of a small scene in several ways and checks what the handles to them read before and
 * after. World builds the tree and keeps raw pointers to its objects; a parameterised suite
 * applies one Ending to it, runs frames and expects null from handles that were copied, moved,
 * stored in a vector or held by a component. The remaining cases check that handles to survivors
 * keep their value.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

// A handle is what an object keeps of another it does not own: it must read null from the
// moment its object is freed, however the object went (its own destroy, its parent's, a
// component removed alone, a scene unloaded), and never before.
namespace {

using engine::Engine;
using engine::Entity;
using engine::Handle;
using engine::Scene;
using engine::Transform;

constexpr float kFrame = 1.0f / 60.0f;

// Empty on purpose: it gives the tests a component type to hold a handle to and to destroy alone.
class Rotor : public engine::Component {};

// Keeps a handle to another object and reads it every frame, as a mission controller keeps
// the enemy its direction indicator points at.
class Watcher : public engine::Component {
  public:
    Handle<Entity> watched;
    int framesSeen = 0;
    void update() override {
        // The handle is asked again on each update and the entity is used only within that one, so
        // an object freed between frames is simply skipped.
        if (Entity* e = watched.get()) framesSeen += e->name().empty() ? 0 : 1;
    }
};

// The raw pointers are filled in by the scene builder and are not cleared when their objects go,
// so they may be followed only while the object lives.
struct World {
    Engine engine;
    Entity* gunship = nullptr;
    Entity* body = nullptr;
    Rotor* rotor = nullptr;
    Watcher* watcher = nullptr;

    World() {
        // The tree is Group, Gunship, Body, each the parent of the next, with Controller outside
        // it. The watcher thus outlives a destroy at any of the three levels.
        engine.scenes().add("Sky", 0, [this](Scene& s) {
            Entity& group = s.createEntity("Group");
            gunship = &s.createEntity("Gunship", &group);
            body = &s.createEntity("Body", gunship);
            rotor = &body->addComponent<Rotor>();
            watcher = &s.createEntity("Controller").addComponent<Watcher>();
        });
        engine.scenes().add("Ground", 1, [](Scene& s) { s.createEntity("Field"); });
        engine.loadSceneNow("Sky");
    }
};

TEST(Handles, ReadTheirObjectWhileItLives) {
    World w;
    Handle<Entity> e = w.gunship;
    Handle<Transform> t = &w.body->transform();
    Handle<Rotor> c = w.rotor;
    EXPECT_EQ(e.get(), w.gunship);
    EXPECT_EQ(t.get(), &w.body->transform());
    EXPECT_EQ(c.get(), w.rotor);
    EXPECT_EQ(Handle<Entity>().get(), nullptr);
    EXPECT_EQ(Handle<Entity>(nullptr).get(), nullptr);

    w.engine.destroy(*w.gunship);
    EXPECT_EQ(e.get(), w.gunship) << "a destroy waits for the end of the frame";
}

struct Ending {
    const char* name;
    void (*end)(World&);
};

// GoogleTest looks this up to print a parameter; without it a failure would show raw bytes.
void PrintTo(const Ending& c, std::ostream* os) {
    *os << c.name;
}

class HandleEnding : public testing::TestWithParam<Ending> {};

TEST_P(HandleEnding, LeavesEveryHandleToTheFreedObjectsNull) {
    World w;
    std::vector<Handle<Entity>> entities{w.gunship, w.body};
    Handle<Transform> bodyTransform = &w.body->transform();
    Handle<Rotor> rotor = w.rotor;
    Handle<Entity> copy = entities[1];
    // The source is a temporary that is gone after this statement, so the new handle has to follow
    // the body by itself.
    Handle<Entity> moved = std::move(Handle<Entity>(w.body));
    w.watcher->watched = w.body;

    GetParam().end(w);
    // The destroy takes effect at the end of the first frame; in the second the watcher's update
    // meets the null handle.
    w.engine.frame(kFrame);
    w.engine.frame(kFrame);

    EXPECT_EQ(entities[1].get(), nullptr);
    EXPECT_EQ(bodyTransform.get(), nullptr);
    EXPECT_EQ(rotor.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(moved.get(), nullptr);
    // Unloading Sky frees the watcher as well, so its pointer may be followed only while that
    // scene is active.
    if (w.engine.activeScene().name() == "Sky") {
        EXPECT_EQ(w.watcher->watched.get(), nullptr);
        EXPECT_GE(w.watcher->framesSeen, 1) << "it read the body while it lived";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, HandleEnding,
    testing::Values(Ending{"OwnDestroy", [](World& w) { w.engine.destroy(*w.body); }},
                    Ending{"ParentDestroyed", [](World& w) { w.engine.destroy(*w.gunship); }},
                    Ending{"GrandparentDestroyed",
                           [](World& w) { w.engine.destroy(*w.gunship->parent()); }},
                    Ending{"SceneUnloaded", [](World& w) { w.engine.scenes().load("Ground"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Handles, ToARemovedComponentReadNullWhileItsEntityLives) {
    World w;
    Handle<Rotor> rotor = w.rotor;
    Handle<Entity> body = w.body;
    w.engine.destroy(*w.rotor);
    w.engine.frame(kFrame);
    EXPECT_EQ(rotor.get(), nullptr);
    EXPECT_EQ(body.get(), w.body);
}

TEST(Handles, ToASiblingSurviveItsNeighboursEnd) {
    World w;
    // Tail and Body share a parent, so only one of two siblings is destroyed.
    Entity& tail = w.gunship->scene().createEntity("Tail", w.gunship);
    Handle<Entity> kept = &tail;
    w.engine.destroy(*w.body);
    w.engine.frame(kFrame);
    EXPECT_EQ(kept.get(), &tail);
    EXPECT_TRUE(kept.refersTo(&tail));
}

}  // namespace
