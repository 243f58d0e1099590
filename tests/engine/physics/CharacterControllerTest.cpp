#include <gtest/gtest.h>

#include "PhysicsWorldFixture.h"
#include "engine/physics/CharacterController.h"

namespace {

using namespace physics_test;
using engine::CharacterController;
using engine::Entity;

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
        e.transform().setLocalPosition({0, 1, -0.6f});
        e.addComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    });
    engine::RaycastHit hit;
    ASSERT_TRUE(t.w.physics().raycast({{5, 1, 0}, {-1, 0, 0}}, hit, 10.0f));
    EXPECT_EQ(hit.entity(), t.body);
    t.walk({0, 0, -1}, 3.0f, 1.0f);
    EXPECT_LT(t.body->transform().position().z, -2.5f);
}

}  // namespace
