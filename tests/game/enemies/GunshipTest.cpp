/*
 * Flies one gunship against the fixture's player and checks when its gun may fire, how its speed
 * follows the distance to a waypoint, and what stops once it is destroyed. A test calls
 * placeGunship first, which fills the root, heli and gun pointers, and then steps frames. Shots
 * are seen through changes of the gun's shootStartTime, damage through the hits list that the
 * fixture fills from the player's callback. The last test needs no gunship and drives a wreck's
 * removal timer with handmade collisions.
 */
#include <gtest/gtest.h>

#include "engine/core/Collision.h"
#include "game/enemies/DestroyCrashedHelicopter.h"
#include "game/enemies/HeliControler.h"
#include "game/enemies/NPCAttackHeli.h"
#include "kit/ExplosiveObject.h"
#include "tests/game/enemies/EnemyFireFixture.h"

namespace game::testing {
namespace {

class GunshipTest : public EnemyFireTest {
  protected:
    // These stay null until placeGunship has run.
    engine::Entity* root = nullptr;
    HeliControler* heli = nullptr;
    NPCAttackHeli* gun = nullptr;

    // A parked-in-the-air gunship: a ring far away so it barely moves during a test.
    void placeGunship(glm::vec3 at, float facingDegrees, bool withWaypoints = true) {
        root = &engine.activeScene().spawn("Gunship", [&](engine::Entity& g) {
            g.transform().setPosition(at);
            g.transform().setEulerAngles({0.0f, facingDegrees, 0.0f});
            auto& h = g.addComponent<HeliControler>();
            h.startFireRadiousMin = 20.0f;
            h.startFireRadiousMax = 60.0f;
            h.speed = 0.0f;
            h.faceHeading = false;  // keeps the heading the test gives it
            g.addComponent<NPCAttackHeli>();
            engine::Entity& ring = g.scene().createEntity("Ring", &g);
            if (withWaypoints) {
                engine::Entity& wp = g.scene().createEntity("wp", &ring);
                wp.transform().setLocalPosition({0.0f, 0.0f, -500.0f});
                h.waypoints.push_back(&wp.transform());
            }
            h.waypointsHoder = &ring.transform();
        });
        heli = root->getComponent<HeliControler>();
        gun = root->getComponent<NPCAttackHeli>();
        // The test without waypoints checks the log and the disabled controller right after
        // placing, so these two frames must be enough for the controller to start and give up.
        frames(2);
    }
    // The gun's shots counted over a second.
    int shotsInASecond() {
        // A shot is a frame in which shootStartTime changed, so two shots within one frame would
        // count as one.
        int shots = 0;
        for (int i = 0; i < 60; ++i) {
            const double before = gun->shootStartTime;
            frames(1);
            if (gun->shootStartTime != before) ++shots;
        }
        return shots;
    }
};

struct WindowCase {
    const char* name;
    float distance;
    float turnedAway;  // degrees between the nose and the player
    bool fires;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class FiringWindow : public GunshipTest, public ::testing::WithParamInterface<WindowCase> {};

// At yaw 0 the nose points to -Z, while the player lies towards +Z from the gunship. A yaw of 180
// therefore aims straight at him, and the 59 degree case is placed at 239.
TEST_P(FiringWindow, FiresOnlyInsideTheRingAndAheadOfTheNose) {
    const WindowCase& c = GetParam();
    // The player stands at the origin; the gunship hovers on -Z, nose (its -Z) turned away
    // from him by `turnedAway` degrees.
    placeGunship({0.0f, 0.0f, -c.distance}, 180.0f + c.turnedAway);
    EXPECT_EQ(shotsInASecond() > 0, c.fires);
    EXPECT_EQ(heli->startFire, c.fires);
}

// Both radii set in placeGunship are exclusive: exactly 20 or 60 units holds fire, 21 fires. The
// angle limit is pinned between 59 and 61 degrees to one side, at a distance of 30 that is well
// inside the ring.
INSTANTIATE_TEST_SUITE_P(Ring, FiringWindow,
                         ::testing::Values(WindowCase{"OnTheInnerEdge", 20.0f, 0.0f, false},
                                           WindowCase{"JustInside", 21.0f, 0.0f, true},
                                           WindowCase{"OnTheOuterEdge", 60.0f, 0.0f, false},
                                           WindowCase{"FiftyNineDegreesOff", 30.0f, 59.0f, true},
                                           WindowCase{"SixtyOneDegreesOff", 30.0f, 61.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunshipTest, NoWaypointsIsLoggedAndTheGunshipStays) {
    placeGunship({0.0f, 10.0f, -30.0f}, 180.0f, false);
    EXPECT_TRUE(engine.log().contains("No waypoints on Gunship"));
    EXPECT_FALSE(heli->enabled());
}

TEST_F(GunshipTest, FliesFastWhenFarAndSlowsAsItCloses) {
    placeGunship({0.0f, 10.0f, -30.0f}, 180.0f);
    // Speed was 0 while placing, so the flight begins here, with the waypoint 200 units ahead. The
    // second leg has it 10 units ahead. The heading is written together with each waypoint, so
    // both legs start out already pointed at their goal.
    heli->speed = 1.5f;
    heli->waypoints[0]->setPosition({0.0f, 10.0f, -230.0f});
    heli->currentHeading = heli->waypoints[0]->position() - root->transform().position();
    const glm::vec3 a = root->transform().position();
    frames(30);
    const float farStep = glm::distance(a, root->transform().position());
    heli->waypoints[0]->setPosition(root->transform().position() + glm::vec3(0, 0, -10));
    heli->currentHeading = glm::vec3(0, 0, -10);
    const glm::vec3 b = root->transform().position();
    frames(30);
    const float nearStep = glm::distance(b, root->transform().position());
    EXPECT_GT(farStep, 5.0f * nearStep);
}

TEST_F(GunshipTest, AfterTheBlastNoNewWindowAndNoDamageToTheBody) {
    placeGunship({0.0f, 0.0f, -30.0f}, 180.0f);
    // The gun must be seen firing first, otherwise the zero shots after destruction would prove
    // nothing.
    ASSERT_GT(shotsInASecond(), 0);
    heli->isDestroyed = true;
    hits.clear();
    const int shots = shotsInASecond();
    EXPECT_EQ(shots, 0) << "a destroyed gunship decides no more";
    // A burst already under way may still leave the gun, but it no longer hurts.
    gun->burstShots = 5;
    // Fire is called directly, so the burst does not depend on the controller opening a window.
    gun->Fire();
    frames(30);
    EXPECT_TRUE(hits.empty());
}

TEST_F(GunshipTest, TheWreckGoesFiveSecondsAfterTouchingDown) {
    engine::Entity& wreck = engine.activeScene().spawn("Wreck", [](engine::Entity& w) {
        w.setTag("CrashedHelicopter");
        w.addComponent<DestroyCrashedHelicopter>();
    });
    // The part shares the wreck's tag and the ground does not, which is the difference the
    // collision handler is tested on.
    engine::Entity& part = engine.activeScene().spawn(
        "Part", [](engine::Entity& p) { p.setTag("CrashedHelicopter"); });
    engine::Entity& ground = engine.activeScene().spawn("Ground", [](engine::Entity&) {});
    auto* d = wreck.getComponent<DestroyCrashedHelicopter>();
    engine::Collision c;
    c.other = &part;
    d->onCollisionEnter(c);
    // Six seconds is longer than the five second timer, so a timer wrongly started by the part
    // would already have removed the wreck.
    frames(6 * 60);
    EXPECT_EQ(engine.find("Wreck"), &wreck) << "its own parts start no timer";
    c.other = &ground;
    d->onCollisionEnter(c);
    frames(4 * 60);
    EXPECT_EQ(engine.find("Wreck"), &wreck);
    // 240 + 61 = 301 frames, one more than the 300 that make five seconds.
    frames(61);
    EXPECT_EQ(engine.find("Wreck"), nullptr);
}

}  // namespace
}  // namespace game::testing
