/*
 * Drops a live grenade into the weapon effects scene and checks when its fuse sets off the charge
 * and which soldiers it sends hunting. The soldiers are built while the scene loads, and drop()
 * adds the grenade afterwards. Tests either let physics land it or call its collision handler
 * directly. Alerts run as routines over later frames, so their results are read only after run().
 */
#include <gtest/gtest.h>

#include "WeaponEffectsFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/weapons/GrenadeObject.h"
#include "kit/ExplosiveObject.h"

namespace {

using namespace weapons_test;

// A grenade dropped from a height onto the ground, and soldiers placed around.
struct Throw {
    // Must stay declared before `t`: the constructor of `t` loads the scene, and the callback
    // fills this vector during that load, so it has to exist by then.
    std::vector<kit::SoldierParts> soldiers;
    EffectsScene t;
    engine::Entity* grenade = nullptr;
    explicit Throw(std::vector<glm::vec3> at)
        : t([this, at](engine::Scene& s) {
              for (size_t i = 0; i < at.size(); ++i) {
                  soldiers.push_back(kit::buildSoldier(s, "Enemy" + std::to_string(i), at[i]));
                  soldiers.back().root->transform().setEulerAngles({0, -90, 0});  // looking away
              }
          }) {}
    game::GrenadeObject& drop(glm::vec3 from, float fuse, float bounciness = 0.0f) {
        grenade = &t.engine.activeScene().spawn("Grenade", [&](engine::Entity& g) {
            g.transform().setPosition(from);
            auto& ball = g.addComponent<engine::SphereCollider>();
            ball.radius = 0.1f;
            ball.bounciness = bounciness;
            g.addComponent<engine::RigidBody>().mass = 0.5f;
            auto& charge = g.addComponent<kit::ExplosiveObject>();
            charge.hitPoints = 1.0f;
            charge.destroyAfterExplosion = false;  // kept so the test can look at it afterwards
            g.addComponent<game::GrenadeObject>().fuseTimeAmt = fuse;
        });
        return *grenade->getComponent<game::GrenadeObject>();
    }
};

TEST(GrenadeObject, DetonatesOnTheFirstFrameAfterItsFuse) {
    Throw th({});
    auto& g = th.drop({0, 0.2f, -30}, 3.0f);
    auto* x = th.grenade->getComponent<kit::ExplosiveObject>();
    EXPECT_DOUBLE_EQ(g.startTime, th.t.engine.time().time);
    const double thrown = g.startTime;
    // Steps single frames so the moment is known to within one of them: later than 3 s after the
    // throw, and at most 1/60 s beyond that. The assertion at 4 s ends the loop if the charge
    // never goes off.
    while (!x->detonated()) {
        th.t.engine.frame(kFrame);
        ASSERT_LT(th.t.engine.time().time, thrown + 4.0);
    }
    const double at = th.t.engine.time().time;
    EXPECT_GT(at, thrown + 3.0);
    EXPECT_LE(at, thrown + 3.0 + kFrame + 1e-6);
}

TEST(GrenadeObject, LandingSetsNearbyEnemiesHuntingAndLeavesFarOnesAlone) {
    Throw th({{5, 0, -30}, {30, 0, -30}});
    // The fuse of 10 s outlasts the run of 1 s, so any hunting comes from the landing and not from
    // a blast.
    th.drop({0, 1.0f, -30}, 10.0f);
    th.t.run(1.0f);
    EXPECT_TRUE(th.soldiers[0].brain->huntPlayer);
    EXPECT_FALSE(th.soldiers[1].brain->huntPlayer) << "25 units away";
}

TEST(GrenadeObject, EveryBounceStartsAnAlertAndHuntersAreLeftAsTheyAre) {
    Throw th({{5, 0, -30}});
    auto& g = th.drop({0, 0.3f, -30}, 10.0f);
    th.soldiers[0].brain->huntPlayer = true;
    // No frame has run since the drop, so the count of 3 comes from these calls alone: a new
    // contact does not replace the alert already running.
    for (int i = 0; i < 3; ++i) g.onCollisionEnter({});
    EXPECT_EQ(g.runningRoutineCount(), 3u);
    th.t.run(0.5f);
    EXPECT_TRUE(th.soldiers[0].brain->huntPlayer);
}

TEST(GrenadeObject, TheAlertDistanceIsTakenWhenEachEnemysTurnComes) {
    struct Case {
        float xAtContact, xAtTurn;
        bool alerted;
    };
    // The soldier stands at x = 19.5, so 17.5 is 2 units away and -30 is 49.5. Each case is near
    // at one moment and far at the other, which shows that only the later position counts.
    for (const Case c : {Case{-30.0f, 17.5f, true}, Case{17.5f, -30.0f, false}}) {
        Throw th({{19.5f, 0, -30}});
        auto& g = th.drop({-30.0f, 0.1f, -30}, 10.0f);
        // Lets the real landing's own alert pass first, out of reach, so it cannot mix with the
        // one started below.
        th.t.run(0.5f);
        ASSERT_FALSE(th.soldiers[0].brain->huntPlayer) << "it landed 49.5 units away";
        auto* body = th.grenade->getComponent<engine::RigidBody>();
        body->setKinematic(true);  // held where the test puts it
        th.grenade->transform().setPosition({c.xAtContact, 0.1f, -30});
        g.onCollisionEnter({});
        // Moved before any frame runs, so the routine finds the grenade here when it reaches the
        // soldier.
        th.grenade->transform().setPosition({c.xAtTurn, 0.1f, -30});
        th.t.run(0.3f);
        EXPECT_EQ(th.soldiers[0].brain->huntPlayer, c.alerted) << c.xAtContact;
    }
}

}  // namespace
