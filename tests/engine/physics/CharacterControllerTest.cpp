/*
 * Drives a capsule character through small scenes and checks where its feet end up, whether it
 * counts as grounded and how often it queries the world. Walker builds the ground and the
 * character, and walk() alternates a controller move with an engine frame. The character starts in
 * the air, so each test first walks it on the spot to let it land. Two tests compare the physics
 * query count before and after a stretch of identical moves, which must leave it unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "PhysicsWorldFixture.h"
#include "engine/physics/CharacterController.h"

namespace {

using namespace physics_test;
using engine::CharacterController;
using engine::Entity;

// With height 2 and its centre 1 above the entity, the capsule spans y 0 to 2 in entity space, so
// the entity's position is the height of the feet. It spawns at 1.5, above the ground's top at 0.
struct Walker {
    World w;
    Entity* body = nullptr;
    CharacterController* cc = nullptr;
    Walker() {
        w.ground();
        body = &w.spawn("walker", [](Entity& e) {
            e.transform().setPosition({0, 1.5f, 0});
            auto& c = e.addComponent<CharacterController>();
            c.height = 2.0f;
            c.radius = 0.4f;
            c.center = {0, 1, 0};
        });
        cc = body->getComponent<CharacterController>();
        w.engine.frame(kFrame);
    }
    // Walks with gravity for the given time at `speed` along `dir`.
    void walk(glm::vec3 dir, float speed, float seconds) {
        // Each pass moves down 9.81 / 60 * 0.5, about 0.082, at a constant rate rather than
        // accelerating. The 1.5 drop so takes about 19 frames, and half a second (30 frames) is
        // enough to land. The cast drops any part of a frame left over.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            cc->move(dir * speed * kFrame + glm::vec3(0, -9.81f * kFrame * 0.5f, 0));
            w.engine.frame(kFrame);
        }
    }
};

TEST(CharacterController, FallsToTheGroundAndStandsOnIt) {
    Walker t;
    t.walk({0, 0, 0}, 0, 1.0f);
    EXPECT_TRUE(t.cc->isGrounded());
    EXPECT_NEAR(t.body->transform().position().y, 0.0f, 0.05f);
}

TEST(CharacterController, SlidesAlongAWallInsteadOfStopping) {
    Walker t;
    t.w.box("wall", {0, 1, -2}, {20, 2, 0.5f});
    t.walk({0, 0, 0}, 0, 0.5f);
    // The wall's near face is at z = -1.75, so a capsule of radius 0.4 stops with its centre near
    // -1.35. Unhindered, the walk would cover 4 * 1.5 = 6, about 4.24 along both x and -z.
    t.walk(glm::normalize(glm::vec3(1, 0, -1)), 4.0f, 1.5f);
    const glm::vec3 p = t.body->transform().position();
    EXPECT_GT(p.z, -1.75f + 0.4f - 0.05f) << "the wall holds it back";
    EXPECT_GT(p.x, 2.5f) << "it slides along the wall";
    EXPECT_TRUE(t.cc->isGrounded());
}

TEST(CharacterController, ClimbsLowStepsButNotHighLedges) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.8f, false}}) {
        Walker t;
        // The box rests on the ground with its front face at z = -2 and reaches back to -6. A walk
        // of 3 * 1.5 = 4.5 from z = 0 ends on top of it if the step is climbed, and short of -2 if
        // not.
        t.w.box("step", {0, c.stepHeight * 0.5f, -4}, {4, c.stepHeight, 4});
        t.walk({0, 0, 0}, 0, 0.5f);
        t.walk({0, 0, -1}, 3.0f, 1.5f);
        const glm::vec3 p = t.body->transform().position();
        if (c.climbs) {
            EXPECT_NEAR(p.y, c.stepHeight, 0.06f) << c.stepHeight;
            EXPECT_LT(p.z, -2.5f);
        } else {
            EXPECT_NEAR(p.y, 0.0f, 0.06f) << c.stepHeight;
            EXPECT_GT(p.z, -2.0f - 0.05f);
        }
    }
}

TEST(CharacterController, RaysMeetTheCapsuleButItsOwnSweepsIgnoreItsChildren) {
    Walker t;
    t.walk({0, 0, 0}, 0, 0.5f);
    // A collider carried by the character (a hit zone) does not block its own movement.
    t.w.spawn("zone", [&](Entity& e) {
        e.transform().setParent(&t.body->transform(), false);
        // The zone spans z from -0.85 to -0.35 and overlaps the capsule's front at -0.4, so a
        // sweep that counted it would meet it from the start. The ray along z = 0 passes beside it
        // and reaches the capsule itself.
        e.transform().setLocalPosition({0, 1, -0.6f});
        e.addComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    });
    engine::RaycastHit hit;
    ASSERT_TRUE(t.w.physics().raycast({{5, 1, 0}, {-1, 0, 0}}, hit, 10.0f));
    EXPECT_EQ(hit.entity(), t.body);
    t.walk({0, 0, -1}, 3.0f, 1.0f);
    EXPECT_LT(t.body->transform().position().z, -2.5f);
}

// Standing still, a character presses down on the ground every frame. While nothing round him
// changes the world is not asked again; each change below must still reach him.
TEST(CharacterController, KeepsItsFootingUntilSomethingRoundItChanges) {
    struct Case {
        const char* change;
        std::function<void(Walker&, Entity& ground)> apply;
        float standsAt;  // height of his feet a second later; below -1: he fell
    };
    const Case cases[] = {
        {"nothing", [](Walker&, Entity&) {}, 0.0f},
        {"the ground removed", [](Walker&, Entity& g) { g.setActive(false); }, -2.0f},
        {"the ground lowered within a step",
         [](Walker&, Entity& g) {
             g.transform().setPosition({0, -0.7f, 0});
         },
         -0.2f},
        {"the ground dropped away",
         [](Walker&, Entity& g) {
             // The ground's top is now at -29.5. One second of falling covers about 4.9, so he is
             // still in the air at the check.
             g.transform().setPosition({0, -30.0f, 0});
         },
         -2.0f},
        {"he is set down elsewhere, on a crate",
         [](Walker& t, Entity&) {
             t.w.box("crate", {5, 0.25f, 0}, {2, 0.5f, 2});
             t.body->transform().setPosition({5, 0.6f, 0});
         },
         0.5f},
        {"he is lifted off the same ground",
         [](Walker& t, Entity&) {
             t.body->transform().setPosition({0, 0.25f, 0});
         },
         0.0f},
        {"his layer stops meeting the ground's",
         [](Walker& t, Entity&) {
             t.w.physics().ignoreLayerCollision(0, 3);
             t.body->setLayer(3);
         },
         -2.0f},
        {"his capsule lifted on his entity",
         [](Walker& t, Entity&) {
             // The capsule's bottom now sits 0.2 above the entity's position, so the entity has to
             // sink to -0.2 before the capsule touches the ground again.
             t.cc->center = {0, 1.2f, 0};
         },
         -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Walker t;
        Entity& ground = *t.w.engine.activeScene().find("ground");
        t.walk({0, 0, 0}, 0, 0.5f);
        ASSERT_TRUE(t.cc->isGrounded());
        const std::uint64_t asked = t.w.physics().queryCount();
        t.walk({0, 0, 0}, 0, 0.5f);
        EXPECT_EQ(t.w.physics().queryCount(), asked) << "standing still asks the world nothing";

        c.apply(t, ground);
        t.walk({0, 0, 0}, 0, 1.0f);
        const float y = t.body->transform().position().y;
        if (c.standsAt < -1.0f) {
            EXPECT_LT(y, -1.0f);
            EXPECT_FALSE(t.cc->isGrounded());
        } else {
            EXPECT_NEAR(y, c.standsAt, 0.05f);
            EXPECT_TRUE(t.cc->isGrounded());
        }
    }
}

// Walking straight into a wall he stays where he is each frame, and the world is not asked
// again until the wall goes.
TEST(CharacterController, PressedAgainstAWallAsksNothingUntilItGoes) {
    Walker t;
    Entity& wall = t.w.box("wall", {0, 1, -2}, {20, 2, 0.5f});
    t.walk({0, 0, 0}, 0, 0.5f);
    t.walk({0, 0, -1}, 3.0f, 1.0f);
    const std::uint64_t asked = t.w.physics().queryCount();
    const float z = t.body->transform().position().z;
    t.walk({0, 0, -1}, 3.0f, 0.5f);
    EXPECT_EQ(t.w.physics().queryCount(), asked);
    EXPECT_EQ(t.body->transform().position().z, z);
    // The flags still have to report the side contact, although the moves just made asked the
    // world nothing.
    EXPECT_TRUE(t.cc->collisionFlags() & CharacterController::Sides);

    wall.setActive(false);
    t.walk({0, 0, -1}, 3.0f, 0.5f);
    EXPECT_LT(t.body->transform().position().z, z - 1.0f) << "he walks on";
}

}  // namespace
