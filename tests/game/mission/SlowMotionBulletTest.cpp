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

using G = GameConstantsLocal;

struct DecisionCase {
    const char* name;
    bool enabled, head, victim;
    int enemies, killed, helicopters, victims;
    bool slowMotion;
};
void PrintTo(const DecisionCase& c, std::ostream* os) {
    *os << c.name;
}

class SlowMotionDecision : public ::testing::TestWithParam<DecisionCase> {
  protected:
    void TearDown() override { G::restoreInitialValues(); }
};

TEST_P(SlowMotionDecision, FollowsTheTalliesAndTheZone) {
    const DecisionCase& c = GetParam();
    G::enemiesToBeKilled = c.enemies;
    G::enemiesKilledCount = c.killed;
    G::helicoptersToBeDestroyed = c.helicopters;
    G::victomToBeKilled = c.victims;
    EXPECT_EQ(PlayerShotHooks::startsSlowMotion(c.enabled, c.head, c.victim), c.slowMotion);
}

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

    void launch(glm::vec3 target, bool head) {
        start(Mode::Day, 1);
        confirmObjective();
        engine::Entity& soldier = engine.activeScene().spawn("Soldier", [&](engine::Entity& s) {
            s.transform().setPosition(target);
            character = &s.addComponent<kit::CharacterDamage>();
        });
        engine::Entity& zone = engine.activeScene().spawn(
            "Chest",
            [&](engine::Entity& z) {
                z.setTag("Flesh");
                z.setLayer(13);
                z.addComponent<engine::BoxCollider>().size = glm::vec3(0.6f);
                z.addComponent<engine::RigidBody>().setKinematic(true);
                chest = &z.addComponent<kit::HitZone>();
                chest->characterDamage = character;
            },
            &soldier);
        engine::RaycastHit hit;
        hit.collider = zone.getComponent<engine::BoxCollider>();
        hit.point = target;
        engine::Entity& view = *engine.find("PlayerCamera");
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
        engine.time().timeScale = 0.1f;
    }
};

TEST_F(SlowMotionFlight, HidesTheHudAndGuardsThePlayerUntilItGivesUp) {
    launch({0.0f, 1.0f, -400.0f}, false);  // too far to reach in five seconds
    EXPECT_FALSE(G::ApplyDamage);
    EXPECT_FLOAT_EQ(kit.camera->farClipPlane, 5.0f);
    EXPECT_FALSE(shown(engine.find("HUD")));
    EXPECT_EQ(bullet->entity().parent(), nullptr) << "it flies in the world";
    // Five seconds of flight at a tenth of the speed.
    frames(60 * 52);
    EXPECT_EQ(engine.find("SlowMotionBullet"), nullptr);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(G::ApplyDamage);
    EXPECT_FLOAT_EQ(character->hitPoints, 100.0f) << "a bullet that never arrives deals nothing";
}

TEST_F(SlowMotionFlight, AppliesTheDamageOnArrivalAndGivesTheHeadShotOnce) {
    launch({0.0f, 1.8f, -6.0f}, true);
    const float timeBefore = gp->timeCount;
    frames(60 * 20);
    EXPECT_FLOAT_EQ(character->hitPoints, 100.0f - 40.0f * chest->damageMultiplier);
    EXPECT_EQ(engine.log().count("headshot"), 1u);
    EXPECT_EQ(engine.log().count("Bullet Hit Enemy"), 1u);
    EXPECT_GT(gp->timeCount, timeBefore);
    // The tail: a scaled second of slow motion, then a second at normal speed, then the HUD.
    frames(60 * 12);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(G::ApplyDamage);
    EXPECT_TRUE(shown(engine.find("HUD")));
    EXPECT_EQ(engine.find("SlowMotionBullet"), nullptr);
}

}  // namespace
}  // namespace game::testing
