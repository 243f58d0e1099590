/*
 * Checks the entity tree of the engine: lookups by name, path, tag and type, delayed destruction,
 * messages and transforms. Most tests start from the same small scene and change it step by step,
 * asking again after each change. That matters because searches and world poses are kept between
 * questions, so an answer that has gone stale shows up as a wrong one. Removal takes effect when a
 * frame is run, so those tests call frame() before looking.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::Entity;
using engine::Scene;

// One step of a 60 Hz game; the delay test counts in these.
constexpr float kFrame = 1.0f / 60.0f;

// Empty kinds of component, there to be told apart by type in searches.
class Health : public engine::Component {};
class Armour : public engine::Component {};

// Counts the messages it hears. Handlers are registered in onCreated, so they are in place once
// addComponent has returned.
class Listener : public engine::Component {
  public:
    int began = 0;
    int ended = 0;
    void onCreated() override {
        onMessage("OnTouchBegan", [this] { ++began; });
        onMessage("OnTouchEnded", [this] { ++ended; });
    }
};

// Compares each axis on its own, since rotations leave small rounding errors that an exact test
// would trip over.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

// The tree is Base > Tower > Hidden, with Player beside Base. Hidden is switched off and carries
// the second Health, so a search that wrongly sees inactive objects finds two instead of one.
// loadSceneNow builds it at once, so no frame is needed before the first lookup.
struct World {
    Engine engine;
    World() {
        engine.scenes().add("A", 0, [](Scene& s) {
            Entity& base = s.createEntity("Base");
            base.setTag("Enemy");
            base.addComponent<Health>();
            Entity& tower = s.createEntity("Tower", &base);
            tower.setTag("Enemy");
            tower.addComponent<Armour>();
            Entity& hidden = s.createEntity("Hidden", &tower);
            hidden.setActive(false);
            hidden.addComponent<Health>();
            s.createEntity("Player").setTag("Player");
        });
        engine.loadSceneNow("A");
    }
};

TEST(Entities, LookupsSeeActiveObjectsOnly) {
    World w;
    EXPECT_NE(w.engine.find("Tower"), nullptr);
    EXPECT_NE(w.engine.find("Base/Tower"), nullptr);
    EXPECT_EQ(w.engine.find("Hidden"), nullptr);
    // Spelling out the full path does not reach an inactive object either.
    EXPECT_EQ(w.engine.find("Base/Tower/Hidden"), nullptr);
    EXPECT_EQ(w.engine.findAllWithTag("Enemy").size(), 2u);
    EXPECT_EQ(w.engine.findWithTag("Player")->name(), "Player");
    EXPECT_EQ(w.engine.findObjectsOfType<Health>().size(), 1u);

    Entity* base = w.engine.find("Base");
    EXPECT_EQ(base->getComponentsInChildren<Health>().size(), 1u);
    // Passing true takes in inactive children, which adds the Health on Hidden.
    EXPECT_EQ(base->getComponentsInChildren<Health>(true).size(), 2u);
    EXPECT_NE(base->getComponentInChildren<Armour>(), nullptr);
    // Unlike Engine::find, findChild does reach inactive children, so this is the way to get hold
    // of Hidden.
    Entity* hidden = base->findChild("Tower/Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->getComponentInParent<Armour>(),
              w.engine.find("Tower")->getComponent<Armour>());
    EXPECT_FALSE(hidden->activeInHierarchy());
    EXPECT_TRUE(w.engine.find("Tower")->activeInHierarchy());
}

TEST(Entities, DestroyIsDeferredAndCanBeDelayed) {
    World w;
    w.engine.destroy(*w.engine.find("Base"));
    EXPECT_NE(w.engine.find("Base"), nullptr) << "still there until the end of the frame";
    w.engine.frame(kFrame);
    EXPECT_EQ(w.engine.find("Base"), nullptr);
    EXPECT_EQ(w.engine.find("Tower"), nullptr) << "children go with their parent";
    // Base took Tower and Hidden with it, which leaves Player.
    EXPECT_EQ(w.engine.activeScene().entityCount(), 1u);

    w.engine.destroy(*w.engine.find("Player"), 0.5f);
    // Half a second is 30 frames of 1/60. After 29 the object must still be there, and the next
    // frame removes it.
    for (int i = 0; i < 29; ++i) w.engine.frame(kFrame);
    EXPECT_NE(w.engine.find("Player"), nullptr);
    w.engine.frame(kFrame);
    EXPECT_EQ(w.engine.find("Player"), nullptr);
}

TEST(Entities, MessagesReachEveryHandlerOfTheEntity) {
    World w;
    Entity* p = w.engine.find("Player");
    auto& a = p->addComponent<Listener>();
    auto& b = p->addComponent<Listener>();
    // The result tells whether any handler took the message, so a name nobody registered gives
    // false.
    EXPECT_TRUE(p->sendMessage("OnTouchBegan"));
    EXPECT_FALSE(p->sendMessage("OnTouchStayed"));
    // Two listeners on one entity hear one message each, which makes 2.
    EXPECT_EQ(a.began + b.began, 2);
    EXPECT_EQ(a.ended, 0);
    p->setActive(false);
    EXPECT_FALSE(p->sendMessage("OnTouchBegan")) << "an inactive object hears nothing";
}

TEST(Transforms, HierarchyKeepsWorldPoseAndComposes) {
    World w;
    Entity* base = w.engine.find("Base");
    Entity* tower = w.engine.find("Tower");
    base->transform().setPosition({10, 0, 0});
    base->transform().setEulerAngles({0, 90, 0});
    tower->transform().setLocalPosition({0, 0, -2});  // two metres ahead of the base
    // Yaw 90 turns forward (-Z) to -X.
    EXPECT_TRUE(near(base->transform().forward(), {-1, 0, 0}));
    // Base stands at x = 10 and faces -X, so two metres ahead of it is x = 8.
    EXPECT_TRUE(near(tower->transform().position(), {8, 0, 0}));

    tower->transform().setParent(nullptr);
    EXPECT_TRUE(near(tower->transform().position(), {8, 0, 0})) << "world pose kept on unparenting";
    EXPECT_TRUE(near(tower->transform().eulerAngles(), {0, 90, 0}));

    // From (8, 0, 0) this target lies straight along +Z; the half turn after it must then give -Z.
    tower->transform().lookAt({8, 0, 10});
    EXPECT_TRUE(near(tower->transform().forward(), {0, 0, 1}));
    tower->transform().rotate({0, 180, 0});
    EXPECT_TRUE(near(tower->transform().forward(), {0, 0, -1}));
    EXPECT_TRUE(
        near(tower->transform().inverseTransformPoint(tower->transform().transformPoint({1, 2, 3})),
             {1, 2, 3}));
}

TEST(Transforms, EulerAnglesRoundTrip) {
    // The 350 and 270 must come back as they are and not as -10 and -90, so toEuler has to give
    // angles counted from 0 upwards. The tolerance is wider because these are degrees that went
    // through a rotation and back.
    for (glm::vec3 e : {glm::vec3{10, 20, 30}, glm::vec3{350, 45, 0}, glm::vec3{0, 270, 15}}) {
        const glm::vec3 back = engine::Transform::toEuler(engine::Transform::fromEuler(e));
        EXPECT_TRUE(near(back, e, 1e-2f)) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Transforms, ReparentingUnderOwnChildIsRefused) {
    World w;
    Entity* base = w.engine.find("Base");
    Entity* tower = w.engine.find("Tower");
    // Accepting this would close a loop, Base under Tower under Base, and any walk up the parents
    // would never end. Both links must stay as they were.
    base->transform().setParent(&tower->transform());
    EXPECT_EQ(base->parent(), nullptr);
    EXPECT_EQ(tower->parent(), base);
}

TEST(Entities, SearchesByTypeFollowObjectsAsTheyComeAndGo) {
    // The first search builds the index; later additions, switches and removals must show.
    World w;
    ASSERT_EQ(w.engine.findObjectsOfType<Health>().size(), 1u);
    Entity& extra =
        w.engine.activeScene().spawn("Extra", [](Entity& e) { e.addComponent<Health>(); });
    EXPECT_EQ(w.engine.findObjectsOfType<Health>().size(), 2u);
    w.engine.find("Base/Tower")->findChild("Hidden")->setActive(true);
    EXPECT_EQ(w.engine.findObjectsOfType<Health>().size(), 3u);
    // Switching off the component alone is enough to drop it from the search, though its entity
    // stays active.
    extra.getComponent<Health>()->setEnabled(false);
    EXPECT_EQ(w.engine.findObjectsOfType<Health>().size(), 2u);
    w.engine.destroy(extra);
    w.engine.frame(kFrame);
    // Still 2, as the destroyed entity's Health was already left out: Base and the now active
    // Hidden remain.
    EXPECT_EQ(w.engine.findObjectsOfType<Health>().size(), 2u);
    // A search by a base class finds every kind derived from it, in the order they were made.
    const auto all = w.engine.findObjectsOfType<engine::Component>();
    // Health on Base, Armour on Tower and Health on Hidden; Player has no component.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->entity().name(), "Base");
    EXPECT_EQ(all[1]->entity().name(), "Tower");
    EXPECT_EQ(all[2]->entity().name(), "Hidden");
    EXPECT_EQ(w.engine.findObjectOfType<Armour>(), w.engine.find("Tower")->getComponent<Armour>());
}

TEST(Entities, SearchesByNameFollowRenamesMovesAndRemovals) {
    World w;
    Scene& s = w.engine.activeScene();
    Entity& first = s.spawn("Twin", nullptr);
    Entity& second = s.spawn("Twin", nullptr);
    EXPECT_EQ(w.engine.find("Twin"), &first) << "the older of two namesakes";
    first.setActive(false);
    // With the older one inactive the search moves on to the next of the same name, not to
    // nothing.
    EXPECT_EQ(w.engine.find("Twin"), &second);
    first.setActive(true);
    second.setName("Single");
    EXPECT_EQ(w.engine.find("Single"), &second);
    second.setName("Twin");
    EXPECT_EQ(w.engine.find("Twin"), &first) << "a rename keeps the place in creation order";
    w.engine.find("Player")->setName("Hero");
    EXPECT_EQ(w.engine.find("Player"), nullptr);
    EXPECT_NE(w.engine.find("Hero"), nullptr);
    // This takes the first twin out of the active scene, so the younger one there now comes before
    // it.
    w.engine.dontDestroyOnLoad(first);
    EXPECT_EQ(w.engine.find("Twin"), &second) << "the active scene is searched first";
    w.engine.destroy(second);
    w.engine.frame(kFrame);
    EXPECT_EQ(w.engine.find("Twin"), &first) << "then the survivors";
    EXPECT_NE(w.engine.find("Base/Tower"), nullptr);
    // Tower itself is not renamed, yet its path changes with its parent, so paths must not be
    // remembered by their old text.
    w.engine.find("Base")->setName("Camp");
    EXPECT_EQ(w.engine.find("Base/Tower"), nullptr);
    EXPECT_NE(w.engine.find("Camp/Tower"), nullptr);
}

TEST(Transforms, KeptWorldPosesFollowEveryChangeAbove) {
    // World matrices are kept between questions; any change up the chain must show below.
    Engine engine;
    Scene& s = engine.activeScene();
    Entity& root = s.createEntity("root");
    Entity& arm = s.createEntity("arm", &root);
    Entity& hand = s.createEntity("hand", &arm);
    arm.transform().setLocalPosition({1, 0, 0});
    hand.transform().setLocalPosition({0, 1, 0});
    EXPECT_TRUE(near(hand.transform().position(), {1, 1, 0}));
    root.transform().setLocalPosition({0, 0, 5});
    EXPECT_TRUE(near(hand.transform().position(), {1, 1, 5}));
    root.transform().setLocalScale({2, 2, 2});
    // The scale doubles both offsets but not the root's own position: arm at (2, 0, 5), hand two
    // above it.
    EXPECT_TRUE(near(hand.transform().position(), {2, 2, 5}));
    arm.transform().rotate({0, 0, 90});  // the hand swings from above the arm to its left
    // The quarter turn about Z takes the hand's offset from +Y to -X, so from the arm at x = 2 it
    // lands on x = 0.
    EXPECT_TRUE(near(hand.transform().position(), {0, 0, 5}));
    Entity& other = s.createEntity("other");
    other.transform().setLocalPosition({10, 0, 0});
    // With false the local position (0, 1, 0) is kept instead of the world pose, so the hand jumps
    // to one above the new parent.
    hand.transform().setParent(&other.transform(), false);
    EXPECT_TRUE(near(hand.transform().position(), {10, 1, 0}));
    const std::uint64_t seen = hand.transform().changedAt();
    EXPECT_EQ(hand.transform().changedAt(), seen) << "asking changes nothing";
    // Moves the parent alone; the hand's own stamp must still grow, so that whoever compares
    // stamps notices changes higher up.
    other.transform().setPosition({0, 0, 0});
    EXPECT_GT(hand.transform().changedAt(), seen);
}

}  // namespace
