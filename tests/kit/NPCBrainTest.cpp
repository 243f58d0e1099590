/*
 * Places soldiers in the fixture's scene and watches how sight, hearing, walls, patrol routes and
 * gravity drive them. The player stands at the origin, and a soldier with no rotation looks down
 * -Z, so one placed at z = -15 has his back to the player until he is turned by 180 degrees.
 * Nothing moves between calls: the tests step the engine, then read the brain, the gun's shot
 * count and the transform. Brief events are sampled frame by frame, because a single look at the
 * end could miss them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitSceneFixture.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "kit/SoldierAttack.h"

namespace {

using namespace kit_test;

// A soldier 15 units ahead of the player, facing him or facing away.
struct Standoff {
    // Must stay declared before the scene: members are built in declaration order, and the scene's
    // constructor runs the function that fills this in. The other way round, it would be written
    // before its own construction.
    kit::SoldierParts soldier;
    KitScene t;
    explicit Standoff(bool facingPlayer)
        : t([this, facingPlayer](engine::Scene& s) {
              soldier = kit::buildSoldier(s, "Soldier", {0, 0, -15});
              if (facingPlayer) soldier.root->transform().setEulerAngles({0, 180, 0});
          }) {}
    kit::SoldierAttack& gun() { return *soldier.root->getComponent<kit::SoldierAttack>(); }
};

TEST(NPCBrain, ASoldierThatSeesThePlayerHuntsAndFiresAtHim) {
    Standoff s(true);
    s.t.run(3.0f);
    EXPECT_TRUE(s.soldier.brain->huntPlayer);
    EXPECT_TRUE(s.soldier.brain->canSeeTarget());
    EXPECT_EQ(s.soldier.brain->state(), kit::AI::State::Attack);
    EXPECT_GT(s.gun().shotsFired(), 3);
    EXPECT_LT(s.t.player.player->hitPoints, 100.0f) << "some shots land";
    // Seen where he stands, aimed at the middle of his body.
    EXPECT_NEAR(s.soldier.brain->lastVisibleTargetPosition.z, 0.0f, 0.1f);
}

TEST(NPCBrain, ASoldierFacingAwayNeitherSeesNorShootsUntilHeHearsAShot) {
    Standoff s(false);
    s.t.run(2.0f);
    EXPECT_FALSE(s.soldier.brain->huntPlayer);
    EXPECT_EQ(s.gun().shotsFired(), 0);
    EXPECT_EQ(s.soldier.brain->state(), kit::AI::State::Patrol);
    // A loud shot within his hearing turns him round.
    ASSERT_TRUE(s.t.shootAt({5, 1, -20}));
    EXPECT_TRUE(s.soldier.brain->huntPlayer);
    s.t.run(3.0f);
    EXPECT_GT(s.gun().shotsFired(), 0);
}

TEST(NPCBrain, AWallBetweenThemHidesThePlayer) {
    kit::SoldierParts soldier;
    KitScene t([&](engine::Scene& s) {
        soldier = kit::buildSoldier(s, "Soldier", {0, 0, -15});
        soldier.root->transform().setEulerAngles({0, 180, 0});
        engine::Entity& wall = s.createEntity("Wall");
        wall.transform().setPosition({0, 2, -7});
        // Centred at y = 2 and 4 high, the wall reaches from the ground to y = 4 and 5 units to
        // either side, across the whole line between the two.
        wall.addComponent<engine::BoxCollider>().size = {10, 4, 0.5f};
    });
    t.run(2.0f);
    EXPECT_FALSE(soldier.brain->canSeeTarget());
    EXPECT_FALSE(soldier.brain->huntPlayer);
}

TEST(NPCBrain, StopCharacterFreezesTheSoldierAndHisGun) {
    Standoff s(true);
    s.t.run(1.0f);
    s.soldier.brain->StopCharacter();
    const int shots = s.gun().shotsFired();
    const glm::vec3 at = s.soldier.root->transform().position();
    s.t.run(2.0f);
    // One second of hunting comes first, so an unchanged count and an exactly equal position show
    // that a soldier already in action was stopped.
    EXPECT_EQ(s.gun().shotsFired(), shots);
    EXPECT_EQ(s.soldier.root->transform().position(), at);
    EXPECT_FALSE(s.soldier.brain->enabled());
}

TEST(NPCBrain, PatrollingSoldiersWalkTheirRoute) {
    kit::SoldierParts soldier;
    KitScene t([&](engine::Scene& s) {
        soldier = kit::buildSoldier(s, "Soldier", {20, 0, 0});
        for (glm::vec3 p : {glm::vec3(20, 0, 0), glm::vec3(26, 0, 0)}) {
            engine::Entity& point = s.createEntity("Waypoint");
            point.transform().setPosition(p);
            // The route keeps pointers to the waypoints' transforms, so those entities have to
            // stay in the scene while he patrols.
            soldier.brain->patrolPoints.push_back(&point.transform());
        }
        soldier.root->transform().setEulerAngles({0, -90, 0});  // facing +X, away from the player
    });
    float furthest = 0.0f;
    for (int i = 0; i < 8 * 60; ++i) {
        t.engine.frame(kFrame);
        // The furthest point is kept because he may already be walking back when the eight seconds
        // end.
        furthest = std::max(furthest, soldier.root->transform().position().x);
    }
    EXPECT_GT(furthest, 25.0f);
    EXPECT_TRUE(soldier.brain->patrolPoints.size() == 2);
    EXPECT_NEAR(soldier.root->transform().position().y, 0.0f, 0.05f) << "on the ground";
}

TEST(NPCBrain, TheMuzzleFlashesForAMomentAfterEachShot) {
    Standoff s(true);
    auto* flash = s.soldier.muzzle->getComponent<engine::MeshRenderer>();
    ASSERT_NE(flash, nullptr);
    bool seenOn = false, seenOffAfter = false;
    for (int i = 0; i < 180; ++i) {
        s.t.engine.frame(kFrame);
        // The dark frames before the first shot don't count; only a hidden flash after a visible
        // one proves that it goes out.
        if (flash->visible)
            seenOn = true;
        else if (seenOn)
            seenOffAfter = true;
    }
    EXPECT_GT(s.gun().shotsFired(), 0);
    EXPECT_TRUE(seenOn);
    EXPECT_TRUE(seenOffAfter);
}

// Wedged in a cleft too steep to stand on, a soldier hangs still; once the rock gives way he
// drops from rest, not at the speed of all the time he hung there.
TEST(NPCBrain, ASoldierHeldFastInACleftFallsFromRestWhenItGivesWay) {
    kit::SoldierParts soldier;
    std::vector<engine::Entity*> rock;
    KitScene t([&](engine::Scene& s) {
        for (float side : {-1.0f, 1.0f}) {
            engine::Entity& slab = s.createEntity("Slab");
            // The slabs lean outwards by 20 degrees, so their centre lines cross a little below
            // the middle and open upwards. The soldier starts above, at y = 23, and slides in
            // until both sides hold him.
            slab.transform().setPosition({40 + 0.16f * side, 20, 0});
            slab.transform().setEulerAngles({0, 0, -20 * side});
            slab.addComponent<engine::BoxCollider>().size = {0.3f, 4, 4};
            rock.push_back(&slab);
        }
        soldier = kit::buildSoldier(s, "Soldier", {40, 23, 0});
        soldier.root->transform().setEulerAngles({0, -90, 0});  // facing away from the player
    });
    t.run(3.0f);
    const auto* capsule = soldier.root->getComponent<engine::CharacterController>();
    ASSERT_FALSE(capsule->isGrounded());
    ASSERT_EQ(capsule->velocity(), glm::vec3(0.0f)) << "held fast";
    const float heldAt = soldier.root->transform().position().y;
    ASSERT_GT(heldAt, 19.0f);

    for (engine::Entity* slab : rock) slab->setActive(false);
    t.run(0.25f);
    const float fell = heldAt - soldier.root->transform().position().y;
    EXPECT_GT(fell, 0.2f) << "he falls";
    // With speed gathered over even two seconds of hanging, under a gravity near 10, he would drop
    // about 5 units in this time, far past the limit.
    EXPECT_LT(fell, 1.0f) << "from rest: about half a metre in a quarter second";
}

}  // namespace
