/*
 * Runs small scenes through the physics world and checks falling, contacts, layers, ray and sphere
 * queries, triggers, forces, mesh surfaces and change tracking. Tests build a World from the
 * fixture, step it where time must pass, and read back positions, hits or ContactLog counters.
 * Some queries are made with no frame in between, to show that switching a body off or refreshing
 * a collider takes effect at once. The change tests compare a counter noted earlier with the last
 * change found within a box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "PhysicsWorldFixture.h"
#include "engine/physics/MeshCollider.h"

namespace {

using namespace physics_test;
using engine::Entity;
using engine::Ray;

TEST(PhysicsWorld, ADroppedBoxFallsAndRestsOnTheGroundReportingOneCollisionToBoth) {
    World w;
    Entity& ground = w.ground();
    auto& groundLog = ground.addComponent<ContactLog>();
    Entity& crate = w.fallingBox("crate", {0, 5, 0});
    auto& crateLog = crate.addComponent<ContactLog>();
    w.run(0.5f);
    const float midFall = crate.transform().position().y;
    // Free fall covers 0.5 * 9.81 * 0.25, about 1.23, in half a second. The bound asks for 0.98,
    // which leaves room for the stepping.
    EXPECT_LT(midFall, 5.0f - 0.5f * 9.81f * 0.2f) << "gravity pulls it down";
    w.run(2.5f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "it lies on the ground";
    EXPECT_EQ(crateLog.collisions, 1);
    EXPECT_EQ(groundLog.collisions, 1);
    EXPECT_EQ(crateLog.lastOther, &ground);
    EXPECT_EQ(groundLog.lastOther, &crate);
    EXPECT_GT(crateLog.last.normal.y, 0.9f) << "the normal points from the ground to the crate";
    EXPECT_LT(crateLog.last.relativeVelocity.y, -3.0f);
    EXPECT_TRUE(crateLog.heardInFixedStep) << "contacts arrive in the fixed step";
}

TEST(PhysicsWorld, TheCollisionMatrixLetsIgnoredLayersPassThroughEachOther) {
    World w;
    w.ground();
    // ground() uses layer 0. The ghost on layer 9 must fall through it, about 19.6 in two seconds,
    // while the solid box on layer 8 is the control that still lands.
    Entity& ghost = w.fallingBox("ghost", {0, 3, 0}, 9);
    Entity& solid = w.fallingBox("solid", {3, 3, 0}, 8);
    w.physics().ignoreLayerCollision(9, 0);
    EXPECT_TRUE(w.physics().getIgnoreLayerCollision(0, 9)) << "the matrix is symmetric";
    EXPECT_FALSE(w.physics().getIgnoreLayerCollision(0, 8));
    w.run(2.0f);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f);
}

TEST(PhysicsWorld, AllHitsRayReturnsEverySurfaceAndTheFirstHitRayTheNearest) {
    World w;
    Entity& near = w.box("near", {0, 0, -5}, {1, 1, 1});
    Entity& far = w.box("far", {0, 0, -10}, {1, 1, 1}, 13);
    w.box("beside", {4, 0, -7}, {1, 1, 1});
    const Ray ray{{0, 0, 0}, {0, 0, -1}};
    auto hits = w.physics().raycastAll(ray, 50.0f);
    ASSERT_EQ(hits.size(), 2u);
    // The hits are compared as a set so that the check does not depend on their order. That the
    // nearest one wins is tested with the single-hit raycast below.
    std::set<Entity*> met{hits[0].entity(), hits[1].entity()};
    EXPECT_EQ(met, (std::set<Entity*>{&near, &far}));
    for (const auto& h : hits) {
        // Unit boxes at z = -5 and -10 turn their near faces to the ray at 4.5 and 9.5. The third
        // box spans x from 3.5 to 4.5, so the ray along x = 0 misses it.
        const float face = h.entity() == &near ? 4.5f : 9.5f;
        EXPECT_NEAR(h.distance, face, 1e-3f);
        EXPECT_NEAR(h.point.z, -face, 1e-3f);
        EXPECT_NEAR(h.normal.z, 1.0f, 1e-3f);
    }
    engine::RaycastHit first;
    ASSERT_TRUE(w.physics().raycast(ray, first, 50.0f));
    EXPECT_EQ(first.entity(), &near);
    EXPECT_FALSE(w.physics().raycast(ray, 4.0f)) << "short of the first box";

    // Masks pick layers; the ignore-raycast layer is left out unless named.
    EXPECT_EQ(w.physics().raycastAll(ray, 50.0f, engine::layerBit(13)).size(), 1u);
    near.setLayer(engine::kIgnoreRaycastLayer);
    ASSERT_TRUE(w.physics().raycast(ray, first, 50.0f));
    EXPECT_EQ(first.entity(), &far);
}

TEST(PhysicsWorld, LineAndSphereCastsAndSphereOverlaps) {
    World w;
    Entity& wall = w.box("wall", {0, 0, -5}, {4, 4, 0.2f});
    engine::RaycastHit hit;
    EXPECT_TRUE(w.physics().linecast({0, 0, 0}, {0, 0, -10}, &hit));
    EXPECT_EQ(hit.entity(), &wall);
    EXPECT_FALSE(w.physics().linecast({0, 0, 0}, {0, 0, -4}));
    // A ray passing just beside the wall misses it; a fat sphere along it does not.
    const Ray beside{{2.3f, 0, 0}, {0, 0, -1}};
    EXPECT_FALSE(w.physics().raycast(beside, 20.0f));
    // The ray runs 0.3 beyond the wall's edge at x = 2, within the sphere's radius of 0.5. The
    // sphere meets that edge sqrt(0.25 - 0.09) = 0.4 before its centre reaches the face at z =
    // -4.9, so the distance is about 4.5.
    ASSERT_TRUE(w.physics().sphereCast(beside, 0.5f, hit, 20.0f));
    EXPECT_EQ(hit.entity(), &wall);
    EXPECT_GT(hit.distance, 4.0f);
    EXPECT_LT(hit.distance, 5.0f);

    // The wall's face is at z = -4.9. A sphere of radius 1 at -3.5 reaches -4.5 and falls short,
    // while one at -4 reaches -5 and touches it.
    auto touched = w.physics().overlapSphere({0, 0, -3.5f}, 1.0f);
    EXPECT_TRUE(touched.empty());
    touched = w.physics().overlapSphere({0, 0, -4.0f}, 1.0f);
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(&touched[0]->entity(), &wall);
}

TEST(PhysicsWorld, TriggersReportEnterAndExitOnceOnExactShapeContact) {
    World w;
    Entity& zone = w.spawn("zone", [](Entity& e) {
        auto& box = e.addComponent<engine::BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
    });
    // Turned by 45 degrees, the box reaches sqrt(2), about 1.41, along x and z, while its faces
    // stay 1 from the centre along the diagonals. The ball at (1.2, 1.2) lies 1.70 out on a
    // diagonal; less its radius of 0.2, about 0.5 remains to the face, although the bounding boxes
    // overlap.
    zone.transform().setEulerAngles({0, 45, 0});
    auto& zoneLog = zone.addComponent<ContactLog>();
    Entity& ball = w.spawn("ball", [](Entity& e) {
        e.transform().setPosition({-6, 0, 0});
        e.addComponent<engine::SphereCollider>().radius = 0.2f;
        e.addComponent<engine::RigidBody>().setKinematic(true);
    });
    auto& ballLog = ball.addComponent<ContactLog>();
    // Near the box's bounding-box corner but off the turned box itself: nothing.
    ball.transform().setPosition({1.2f, 0, 1.2f});
    w.run(0.2f);
    EXPECT_EQ(zoneLog.enters, 0) << "bounding boxes overlap, the shapes do not";
    // Steps of 0.1 cannot jump over a zone about 2.8 wide, so the ball passes in and out once.
    // Each position is held for two frames, about 33 ms.
    for (float x = -4.0f; x <= 4.0f; x += 0.1f) {
        ball.transform().setPosition({x, 0, 0});
        w.engine.frame(kFrame);
        w.engine.frame(kFrame);
    }
    EXPECT_EQ(zoneLog.enters, 1);
    EXPECT_EQ(zoneLog.exits, 1);
    EXPECT_EQ(ballLog.enters, 1) << "both sides hear it";
    EXPECT_EQ(ballLog.exits, 1);
    EXPECT_EQ(zoneLog.lastOther, &ball);
    EXPECT_EQ(zoneLog.collisions + ballLog.collisions, 0) << "a trigger never collides";
}

TEST(PhysicsWorld, BodiesLeaveTheWorldWhileInactiveAndWhenDestroyed) {
    World w;
    Entity& target = w.box("target", {0, 0, -5}, {1, 1, 1});
    const Ray ray{{0, 0, 0}, {0, 0, -1}};
    EXPECT_TRUE(w.physics().raycast(ray, 10.0f));
    target.setActive(false);
    // No frame runs between setActive() and the ray, so the body must be gone from queries
    // straight away. Destruction below is checked after a frame instead.
    EXPECT_FALSE(w.physics().raycast(ray, 10.0f));
    target.setActive(true);
    EXPECT_TRUE(w.physics().raycast(ray, 10.0f));
    w.engine.destroy(target);
    w.engine.frame(kFrame);
    EXPECT_FALSE(w.physics().raycast(ray, 10.0f));
    EXPECT_EQ(w.physics().bodyCount(), 0u);
}

TEST(PhysicsWorld, StaticAndKinematicBodiesFollowTheirEntities) {
    World w;
    Entity& door = w.box("door", {0, 0, -5}, {1, 1, 1});
    door.transform().setPosition({10, 0, -5});
    const Ray ray{{0, 0, 0}, {0, 0, -1}};
    w.engine.frame(kFrame);
    EXPECT_FALSE(w.physics().raycast(ray, 10.0f)) << "the moved door is no longer in the way";
    EXPECT_TRUE(w.physics().raycast({{10, 0, 0}, {0, 0, -1}}, 10.0f));
    // A kinematic paddle sweeping through a resting ball knocks it away.
    w.ground();
    Entity& ball = w.spawn("ball", [](Entity& e) {
        e.transform().setPosition({0, 0.5f, 0});
        e.addComponent<engine::SphereCollider>().radius = 0.5f;
        e.addComponent<engine::RigidBody>();
    });
    Entity& paddle = w.spawn("paddle", [](Entity& e) {
        e.transform().setPosition({-3, 0.5f, 0});
        e.addComponent<engine::BoxCollider>().size = {0.5f, 1, 2};
        e.addComponent<engine::RigidBody>().setKinematic(true);
    });
    w.run(0.3f);
    // The paddle advances 4 in 40 frames, which is 6 per second. Its leading face starts at -2.75,
    // meets the ball's side at -0.5 after about 23 frames and ends at 1.25, so the ball has to be
    // pushed ahead of it.
    for (int i = 0; i < 40; ++i) {
        paddle.transform().translate({0.1f, 0, 0});
        w.engine.frame(kFrame);
    }
    EXPECT_GT(ball.transform().position().x, 1.0f);
}

TEST(PhysicsWorld, ForcesAndVelocitiesMoveDynamicBodies) {
    World w;
    // Without gravity the displacements come from the velocity and the impulse alone: 2 * 1 s
    // along x for one box, -3 / 1 kg * 1 s along z for the other.
    w.physics().setGravity({0, 0, 0});
    Entity& a = w.fallingBox("a", {0, 0, 0});
    Entity& b = w.fallingBox("b", {10, 0, 0});
    a.getComponent<engine::RigidBody>()->setVelocity({2, 0, 0});
    b.getComponent<engine::RigidBody>()->addForce({0, 0, -3}, engine::ForceMode::Impulse);
    w.run(1.0f);
    EXPECT_NEAR(a.transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(b.transform().position().z, -3.0f, 0.1f) << "an impulse of 3 on 1 kg";
    EXPECT_NEAR(b.getComponent<engine::RigidBody>()->velocity().z, -3.0f, 0.01f);
    // An off-centre push also spins the body.
    auto* rb = a.getComponent<engine::RigidBody>();
    // A force of -50 along z, applied 0.5 out along x, gives a torque of 25 about y.
    rb->addForceAtPosition({0, 0, -50}, a.transform().position() + glm::vec3(0.5f, 0, 0),
                           engine::ForceMode::Force);
    w.run(0.05f);
    EXPECT_GT(glm::length(rb->angularVelocity()), 0.1f);
}

TEST(PhysicsWorld, AStaticMeshIsASurfaceForRaysAndBodies) {
    World w;
    // A 20 x 20 floor of two triangles, tilted by a slope along X, facing up.
    auto floor = std::make_shared<engine::Mesh>();
    for (glm::vec3 p : {glm::vec3(-10, -1, -10), glm::vec3(-10, -1, 10), glm::vec3(10, 1, 10),
                        glm::vec3(10, 1, -10)}) {
        engine::Vertex v;
        v.position = p;
        floor->vertices.push_back(v);
    }
    // Both triangles wind counter-clockwise seen from above, which makes their normals point up.
    // The surface follows y = x / 10, hence the 0.5 expected under the ray at x = 5.
    floor->indices = {0, 1, 2, 0, 2, 3};
    Entity& terrain =
        w.spawn("terrain", [&](Entity& e) { e.addComponent<engine::MeshCollider>().mesh = floor; });
    engine::RaycastHit hit;
    ASSERT_TRUE(w.physics().raycast({{5, 10, 0}, {0, -1, 0}}, hit, 20.0f));
    EXPECT_EQ(hit.entity(), &terrain);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    Entity& ball = w.spawn("ball", [](Entity& e) {
        e.transform().setPosition({-5, 3, 0});
        e.addComponent<engine::SphereCollider>().radius = 0.5f;
        e.addComponent<engine::RigidBody>();
    });
    w.run(1.5f);
    EXPECT_GT(ball.transform().position().y, -0.6f) << "it stays on the mesh";
    // An empty mesh makes no body and says so.
    Entity& hollow = w.spawn("hollow", [](Entity& e) {
        e.transform().setPosition({0, 0, 30});
        e.addComponent<engine::MeshCollider>();
    });
    w.run(0.05f);
    EXPECT_TRUE(w.engine.log().contains("physics: hollow has an empty mesh collider"));
    // Given its mesh later, it joins the world once refreshed.
    auto* late = hollow.getComponent<engine::MeshCollider>();
    late->mesh = floor;
    // refresh() is what brings the new mesh into the world; the ray follows with no frame between.
    // Placed at z = 30, this floor spans 20 to 40, so the first terrain, which ends at 10, cannot
    // be what the ray hits.
    late->refresh();
    EXPECT_TRUE(w.physics().raycast({{0, 10, 30}, {0, -1, 0}}, 20.0f));
}

// A box learns of each change to a body that reaches into it, and of none far away.
TEST(PhysicsWorld, ABoxLearnsOfChangesToTheBodiesWithinReach) {
    struct Case {
        const char* change;
        std::function<void(World&, Entity& inside, Entity& outside)> apply;
        bool changes;
    };
    // What counts is where a body was as well as where it ends, so moving out of the box is a
    // change too. The collision matrix has no place, so altering it must show here even though no
    // body is on layer 4.
    const Case cases[] = {
        {"nothing", [](World&, Entity&, Entity&) {}, false},
        {"a body far away moved",
         [](World&, Entity&, Entity& out) {
             out.transform().setPosition({60, 5, 0});
         },
         false},
        {"a body inside moved",
         [](World&, Entity& in, Entity&) {
             in.transform().setPosition({0.1f, 0, 0});
         },
         true},
        {"a body inside moved away",
         [](World&, Entity& in, Entity&) {
             in.transform().setPosition({80, 0, 0});
         },
         true},
        {"a body far away moved in",
         [](World&, Entity&, Entity& out) {
             out.transform().setPosition({1, 0, 0});
         },
         true},
        {"a body inside removed", [](World&, Entity& in, Entity&) { in.setActive(false); }, true},
        {"a body added inside",
         [](World& w, Entity&, Entity&) {
             w.box("new", {0, 1, 0}, {1, 1, 1});
         },
         true},
        {"a body inside put on another layer", [](World&, Entity& in, Entity&) { in.setLayer(4); },
         true},
        {"the collision matrix changed",
         [](World& w, Entity&, Entity&) { w.physics().ignoreLayerCollision(0, 4); }, true},
        {"a body falling into the box",
         [](World& w, Entity&, Entity&) {
             // Its underside starts at 2.5, above the box's top at 2, and falls about 1.2 in the
             // half second, which brings it inside.
             w.fallingBox("falling", {0, 3, 0});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        World w;
        Entity& inside = w.box("inside", {0, 0, 0}, {1, 1, 1});
        Entity& outside = w.box("outside", {50, 0, 0}, {1, 1, 1});
        w.run(0.1f);
        const glm::vec3 lo(-2, -2, -2), hi(2, 2, 2);
        const std::uint64_t seen = w.physics().changeCount();
        ASSERT_LE(w.physics().lastChangeWithin(lo, hi), seen);
        c.apply(w, inside, outside);
        w.run(0.5f);
        EXPECT_EQ(w.physics().lastChangeWithin(lo, hi) > seen, c.changes);
    }
}

// While a body falls each step is a change; once it sleeps on the ground there are none.
TEST(PhysicsWorld, ADynamicBodyIsAChangeWhileItMovesAndNotAtRest) {
    World w;
    w.ground();
    w.fallingBox("falling", {0, 3, 0});
    const glm::vec3 lo(-2, -1, -2), hi(2, 4, 2);
    w.run(0.05f);
    const std::uint64_t early = w.physics().changeCount();
    w.run(0.1f);
    EXPECT_GT(w.physics().lastChangeWithin(lo, hi), early) << "falling";
    // Falling 2.5 takes about 0.7 seconds. Five seconds leave the body time to settle and go to
    // sleep before the count is noted.
    w.run(5.0f);
    const std::uint64_t resting = w.physics().changeCount();
    w.run(0.5f);
    EXPECT_LE(w.physics().lastChangeWithin(lo, hi), resting) << "asleep on the ground";
}

}  // namespace
