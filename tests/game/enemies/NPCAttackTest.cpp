/*
 * Fires an enemy soldier's gun at the player and checks where it aims, what damage lands, and how
 * bursts start and stop. placeSoldier spawns the soldier, runs one frame and then switches its
 * brain off, so the gun works from the aim data the fixture writes. Shots come singly from
 * FireOneShot or as a burst from Fire, which needs further frames to play out. The inherited hits
 * list records the damage dealt.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/enemies/NPCAttack.h"
#include "tests/game/enemies/EnemyFireFixture.h"

namespace game::testing {
namespace {

class NPCAttackTest : public EnemyFireTest {
  protected:
    kit::AI* brain = nullptr;
    NPCAttack* gun = nullptr;
    engine::Entity* lean = nullptr;

    // A soldier `distance` metres in front of the player (-Z), aiming at the chest.
    void placeSoldier(float distance) {
        engine::Entity& s = engine.activeScene().spawn("Soldier", [](engine::Entity& e) {
            e.addComponent<kit::AI>();
            e.addComponent<NPCAttack>();
        });
        s.transform().setPosition({0.0f, 0.0f, -distance});
        // This frame runs with the brain still enabled, so the values written below come after it
        // and replace whatever it left there.
        frames(1);
        brain = s.getComponent<kit::AI>();
        brain->setEnabled(false);  // the test steers what it knows
        brain->eyeHeight = 1.0f;
        brain->target = &player->transform();
        brain->lastVisibleTargetPosition = {0.0f, 1.0f, 0.0f};
        // An added 3 m is easy to tell apart from the known point: a lifted aim is at y = 1 + 3 =
        // 4, a plain one at y = 1.
        brain->targetEyeHeight = 3.0f;
        gun = s.getComponent<NPCAttack>();
    }
    void placeLeanCollider() {
        lean = &engine.activeScene().spawn("Lean", [this](engine::Entity& e) {
            e.setLayer(kit::layers::kLean);
            e.addComponent<engine::BoxCollider>().size = {1.0f, 2.0f, 0.2f};
            e.addComponent<kit::LeanColliderDamage>().FPSPlayerComponent = player;
        });
        // The box is 0.2 deep, so it spans z from -0.9 to -0.7, on the line between a soldier at z
        // = -2 and the player.
        lean->transform().setPosition({0.0f, 1.0f, -0.8f});
        frames(1);
    }
};

TEST_F(NPCAttackTest, AimsAtTheExactPointWithinPointBlankRange) {
    placeSoldier(2.0f);
    gun->FireOneShot();
    EXPECT_EQ(gun->targetPos, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(gun->hitObject);
    EXPECT_EQ(gun->rayOrigin, glm::vec3(0.0f, 1.0f, -2.0f));
}

TEST_F(NPCAttackTest, LiftsTheAimByTheEyeHeightUnlessThePlayerIsLow) {
    placeSoldier(20.0f);
    struct Case {
        bool crouched, prone;
        float lift;
    };
    for (const Case c :
         {Case{false, false, 3.0f}, Case{true, false, 0.0f}, Case{false, true, 0.0f}}) {
        walker->crouched = c.crouched;
        walker->prone = c.prone;
        // Twenty shots sample the spread: on each axis the aim may stray by at most inaccuracy
        // from the expected point.
        for (int i = 0; i < 20; ++i) {
            gun->FireOneShot();
            const glm::vec3 off = gun->targetPos - glm::vec3(0.0f, 1.0f + c.lift, 0.0f);
            EXPECT_LE(std::abs(off.x), gun->inaccuracy);
            EXPECT_LE(std::abs(off.y), gun->inaccuracy);
            EXPECT_LE(std::abs(off.z), gun->inaccuracy);
        }
    }
}

TEST_F(NPCAttackTest, BulletCameraGuardsTheBodyButNotTheLeanCollider) {
    placeSoldier(2.0f);
    state.ApplyDamage = false;
    gun->FireOneShot();
    EXPECT_TRUE(gun->hitObject);
    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(gp->hud.indicatorAlpha, 0.0f);
    EXPECT_EQ(effects->impacts, 0) << "no impact effect on the player";

    state.ApplyDamage = true;
    gun->FireOneShot();
    // One hit in total shows that the first shot, fired with ApplyDamage off, added nothing.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(gp->hud.indicatorAlpha, gp->hud.indicatorVisibleTime);
    EXPECT_EQ(gp->hud.enemy, &gun->entity());

    placeLeanCollider();
    state.ApplyDamage = false;
    gun->FireOneShot();
    EXPECT_EQ(gun->hits.empty(), false);
    EXPECT_EQ(hits.size(), 2u) << "the lean collider is not guarded";
    EXPECT_EQ(effects->impacts, 0);
}

TEST_F(NPCAttackTest, BurstsOfThreeOrFourShotsEachDealingOneToTwiceTheDamage) {
    placeSoldier(2.0f);
    gun->burstShots = 3;
    // The upper end is left out: 2 adds either 0 or 1 shot, so a burst has 3 or 4.
    gun->randomShots = 2;
    std::set<size_t> burstSizes;
    for (int burst = 0; burst < 24; ++burst) {
        hits.clear();
        gun->Fire();
        frames(40);  // 0.67 s: longer than four shots at 0.097 s
        burstSizes.insert(hits.size());
        for (float d : hits) {
            EXPECT_GE(d, gun->damage);
            EXPECT_LE(d, 2.0f * gun->damage);
        }
    }
    EXPECT_EQ(burstSizes, (std::set<size_t>{3, 4}));
}

TEST_F(NPCAttackTest, ABurstStopsWhenTheTargetIsNoLongerThePlayer) {
    placeSoldier(2.0f);
    gun->burstShots = 10;
    gun->Fire();
    // Three frames are 0.05 s, less than the 0.097 s between shots, so the ten-shot burst is still
    // under way when the target goes.
    frames(3);
    brain->target = nullptr;
    const size_t before = hits.size();
    frames(30);
    EXPECT_EQ(hits.size(), before);
    EXPECT_TRUE(gun->doneShooting);
}

TEST_F(NPCAttackTest, AStoppedGunWakesWhenItFiresAgain) {
    placeSoldier(2.0f);
    gun->StopCharacter();
    EXPECT_FALSE(gun->enabled());
    gun->Fire();
    EXPECT_TRUE(gun->enabled());
    // No frame has run since Fire, so the first shot of a burst leaves within the call itself.
    EXPECT_EQ(hits.size(), 1u);
}

}  // namespace
}  // namespace game::testing
