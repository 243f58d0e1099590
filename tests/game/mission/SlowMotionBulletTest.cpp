/*
 * Tests the slow-motion bullet in two parts: the decision whether a shot starts the effect, and
 * the flight itself on a small mission. The decision is a plain table over the mission tallies and
 * the zone hit. The flight tests share launch, which slows time, builds a soldier with a chest
 * zone and fires the bullet from the camera; they then step frames and watch the time scale, the
 * HUD, the damage flag and the soldier's hit points. Together they require that play returns to
 * normal whether the bullet arrives, gives up or is skipped.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/mission/PlayerShotHooks.h"
#include "game/mission/SlowMotionBullet.h"
#include "kit/CharacterDamage.h"
#include "kit/HitZone.h"
#include "tests/game/mission/MissionFixture.h"

namespace game::testing {
namespace {

// One shot and the tallies it is fired under. The killed count is taken before this shot, so 4
// killed out of 5 means the shot is at the last enemy.
struct DecisionCase {
    const char* name;
    bool enabled, head, victim;
    int enemies, killed, helicopters, victims;
    bool slowMotion;
};
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class SlowMotionDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(SlowMotionDecision, FollowsTheTalliesAndTheZone) {
    const DecisionCase& c = GetParam();
    // A fresh state for each row, so only the four tallies set here differ from the defaults.
    GameConstantsLocal state;
    state.enemiesToBeKilled = c.enemies;
    state.enemiesKilledCount = c.killed;
    state.helicoptersToBeDestroyed = c.helicopters;
    state.victomToBeKilled = c.victims;
    EXPECT_EQ(PlayerShotHooks::startsSlowMotion(state, c.enabled, c.head, c.victim), c.slowMotion);
}

// The rows come in pairs that differ in few inputs. With 4 of 5 killed, a body shot starts the
// effect only while no helicopters and no main targets are set; adding 1 target or 2 helicopters
// turns it off. A head shot works the other way: it starts the effect with helicopters set at 0
// killed, but not at 4 of 5.
INSTANTIATE_TEST_SUITE_P(
    Shots, SlowMotionDecision,
    ::testing::Values(
        DecisionCase{"WeaponWithoutTheEffect", false, true, true, 5, 0, 0, 0, false},
        DecisionCase{"HeadShotPlainMission", true, true, false, 5, 0, 0, 0, true},
        DecisionCase{"HeadShotHelicopterMission", true, true, false, 5, 0, 2, 0, true},
        DecisionCase{"HeadShotLastEnemyOfHelicopterMission", true, true, false, 5, 4, 2, 0, false},
        DecisionCase{"BodyShotOnAMainTarget", true, false, true, 5, 0, 2, 1, true},
        DecisionCase{"BodyShotLastEnemyPlainMission", true, false, false, 5, 4, 0, 0, true},
        DecisionCase{"BodyShotLastEnemyWithMainTarget", true, false, false, 5, 4, 0, 1, false},
        DecisionCase{"BodyShotLastEnemyWithHelicopters", true, false, false, 5, 4, 2, 0, false},
        DecisionCase{"BodyShotAnyEnemy", true, false, false, 5, 1, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The bullet on a small mission: a character's chest to fly at.
class SlowMotionFlight : public MissionTest {
  protected:
    kit::CharacterDamage* character = nullptr;
    kit::HitZone* chest = nullptr;
    SlowMotionBullet* bullet = nullptr;

    // Kept so that a test can move the target while the bullet is in the air.
    engine::Entity* soldierEntity = nullptr;

    // Puts the target at the given point and sends the bullet off with 40 damage. The mission must
    // be started and its objective confirmed first, because the camera the bullet leaves from is
    // looked up in the running scene.
    void launch(glm::vec3 target, bool head) {
        start(Mode::Day, 1);
        confirmObjective();
        // As the shot does it: time slows first, then the bullet leaves the camera.
        engine.time().timeScale = 0.1f;
        engine::Entity& soldier = engine.activeScene().spawn("Soldier", [&](engine::Entity& s) {
            s.transform().setPosition(target);
            character = &s.addComponent<kit::CharacterDamage>();
        });
        soldierEntity = &soldier;
        engine::Entity& zone = engine.activeScene().spawn(
            "Chest",
            [&](engine::Entity& z) {
                z.setTag("Flesh");
                z.setLayer(13);
                z.addComponent<engine::BoxCollider>().size = glm::vec3(0.6f);
                z.addComponent<engine::RigidBody>().setKinematic(true);
                chest = &z.addComponent<kit::HitZone>();
                // Links the zone to the soldier's damage component, whose hit points the tests
                // read; the soldier is therefore spawned before its chest.
                chest->characterDamage = character;
            },
            &soldier);
        // Stands in for a real ray cast: only the collider and the point are filled in, both taken
        // from the chest just built.
        engine::RaycastHit hit;
        hit.collider = zone.getComponent<engine::BoxCollider>();
        hit.point = target;
        engine::Entity& view = *engine.find("PlayerCamera");
        // Spawned as a child of the camera, so it starts from the view; the tests expect it to
        // have no parent once launched.
        engine::Entity& b = engine.activeScene().spawn(
            "SlowMotionBullet",
            [](engine::Entity& e) {
                auto& t = e.addComponent<engine::SphereCollider>();
                t.radius = 0.1f;
                t.isTrigger = true;
                e.addComponent<engine::RigidBody>().setKinematic(true);
                e.addComponent<SlowMotionBullet>();
                e.scene().createEntity("Look", &e);
            },
            &view);
        bullet = b.getComponent<SlowMotionBullet>();
        bullet->setDamageValues(nullptr, hit, 40.0f, {0, 0, -1}, &view.transform(),
                                &view.transform(), head);
    }
    // Frames of 1/60 s of real time until time runs normally again.
    int framesUntilNormalSpeed(int limit) {
        // Counts from 1, so the result is the number of frames run. A result of limit + 1 means
        // normal speed never came back, which makes the callers' upper bounds fail.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (engine.time().timeScale == 1.0f) return n;
        }
        return limit + 1;
    }
};

TEST_F(SlowMotionFlight, HidesTheHudAndGuardsThePlayerUntilItGivesUp) {
    launch({0.0f, 1.0f, -40.0f}, false);
    EXPECT_FALSE(state.ApplyDamage);
    EXPECT_FALSE(shown(engine.find("HUD")));
    EXPECT_EQ(bullet->entity().parent(), nullptr) << "it flies in the world";
    // The target runs away faster than any bullet: after twice its planned flight (3 s of
    // real time) the bullet gives up and play goes on at once.
    int n = 0;
    for (; n < 60 * 10 && engine.find("SlowMotionBullet"); ++n) {
        // Moves the target 200 units further on each frame, or 12000 units per second at 60
        // frames, so the bullet cannot close the gap. The cap of 600 frames ends the loop if the
        // bullet never gives up.
        soldierEntity->transform().setPosition(soldierEntity->transform().position() +
                                               glm::vec3(0.0f, 0.0f, -200.0f));
        frames(1);
    }
    EXPECT_NEAR(n, 3 * 60, 6);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(state.ApplyDamage);
    EXPECT_FLOAT_EQ(character->hitPoints, 100.0f) << "a bullet that never arrives deals nothing";
}

// However far the shot, the bullet arrives in about a second and a half of real time, and the
// player has the game back (normal speed) within three seconds of the shot.
class SlowMotionPace : public SlowMotionFlight, public ::testing::WithParamInterface<float> {};

TEST_P(SlowMotionPace, ArrivesInASecondAndAHalfAndGivesTheGameBackWithinThree) {
    launch({0.0f, 1.6f, -GetParam()}, false);
    // Runs at once and yields the frame on which the hit is logged. If no hit comes within 600
    // frames it yields -1, which is far outside 90 ± 6.
    const int arrival = [&] {
        for (int n = 1; n <= 60 * 10; ++n) {
            frames(1);
            if (engine.log().count("Bullet Hit Enemy") > 0) return n;
        }
        return -1;
    }();
    EXPECT_NEAR(arrival, 90, 6) << "frames of real time to the hit";
    // Both parts count frames since the launch, so a hit at frame 90 leaves 90 more frames for
    // time to return to normal within the 180 allowed.
    const int back = arrival + framesUntilNormalSpeed(60 * 10);
    EXPECT_LE(back, 3 * 60);
    EXPECT_LT(character->hitPoints, 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Distances, SlowMotionPace, ::testing::Values(6.0f, 60.0f, 300.0f),
                         [](const auto& info) {
                             // The cast to int gives names such as 60m; the text of a float would
                             // contain a dot, which a test name may not.
                             return std::to_string(static_cast<int>(info.param)) + "m";
                         });

TEST_F(SlowMotionFlight, TheViewRidesBehindTheBulletFacingTheTarget) {
    const glm::vec3 target{3.0f, 1.6f, -50.0f};
    launch(target, false);
    frames(45);  // half way
    const engine::Transform& view = engine.find("PlayerCamera")->transform();
    const glm::vec3 toTarget = glm::normalize(target - view.position());
    // Both vectors have unit length, so the dot product is the cosine of the angle between them:
    // 0.99 allows about 8 degrees, and the 0.9 below about 26.
    EXPECT_GT(glm::dot(view.forward(), toTarget), 0.99f);
    const glm::vec3 toBullet = bullet->transform().position() - view.position();
    EXPECT_GT(glm::dot(glm::normalize(toBullet), toTarget), 0.9f) << "the bullet is in view";
    EXPECT_LT(glm::length(toBullet), 2.5f);
}

// A click (or the back key) skips the replay: the shot lands at once and play goes on.
class SlowMotionSkip : public SlowMotionFlight,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(SlowMotionSkip, LandsTheShotAndEndsTheSlowMotionAtOnce) {
    launch({0.0f, 1.6f, -80.0f}, false);
    // Only 20 frames in, well short of the 90 or so a flight takes, so damage seen two frames
    // after the input must come from the skip and not from an ordinary arrival.
    frames(20);
    engine::InputEvent e;
    // Wrapped in a string so that the text is compared and not the pointers.
    if (std::string(GetParam()) == "Click") {
        e.kind = engine::InputEvent::Kind::MouseButton;
        e.index = 0;
        e.down = true;
    } else {
        e.kind = engine::InputEvent::Kind::Key;
        e.name = "escape";
        e.down = true;
    }
    engine.input().push(e);
    frames(2);
    EXPECT_LT(character->hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(state.ApplyDamage);
    EXPECT_TRUE(shown(engine.find("HUD")));
    EXPECT_EQ(engine.find("SlowMotionBullet"), nullptr);
    EXPECT_FALSE(shown(engine.find("pausePanel"))) << "the back key skipped, it did not pause";
}

INSTANTIATE_TEST_SUITE_P(Inputs, SlowMotionSkip, ::testing::Values("Click", "Escape"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SlowMotionFlight, AppliesTheDamageOnArrivalAndGivesTheHeadShotOnce) {
    // Launched with the head flag set although the zone hit is the chest, so the flag passed in
    // decides the head shot while the chest's own multiplier scales the damage.
    launch({0.0f, 1.8f, -6.0f}, true);
    const float timeBefore = gp->timeCount;
    frames(60 * 2);
    // The exact value also shows that the damage landed once: a second hit would take off another
    // 40 times the multiplier.
    EXPECT_FLOAT_EQ(character->hitPoints, 100.0f - 40.0f * chest->damageMultiplier);
    EXPECT_EQ(engine.log().count("headshot"), 1u);
    EXPECT_EQ(engine.log().count("Bullet Hit Enemy"), 1u);
    EXPECT_GT(gp->timeCount, timeBefore);
    // The tail: half a second of slow motion, then a second at normal speed, then the HUD.
    frames(60 * 2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(state.ApplyDamage);
    EXPECT_TRUE(shown(engine.find("HUD")));
    EXPECT_EQ(engine.find("SlowMotionBullet"), nullptr);
}

}  // namespace
}  // namespace game::testing
