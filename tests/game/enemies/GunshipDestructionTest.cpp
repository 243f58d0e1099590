#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/HeliControler.h"
#include "game/scenes/MissionSceneParts.h"
#include "kit/ExplosiveObject.h"
#include "tests/game/mission/MissionFixture.h"

namespace game::testing {
namespace {

// The mission's own gunship on a small Airstrike mission that asks for three of them.
class GunshipDestruction : public MissionTest {
  protected:
    GunshipPlacement placement;
    engine::Entity* gunship = nullptr;

    void SetUp() override {
        MissionTest::SetUp();
        placement.position = {0.0f, 30.0f, -60.0f};
        placement.fireRadiusMin = 10.0f;
        placement.fireRadiusMax = 50.0f;
        kit.characters = {0, 0};  // the guards are down: only the gunships are left
        start(Mode::Airstrike, 6);
        gp->helicopters.push_back(missionScene::gunshipTemplate(placement, "Spare"));
        confirmObjective();
        gunship =
            &missionScene::buildGunship(engine.activeScene(), nullptr, placement, "FirstGunship");
        frames(1);
    }
    kit::ExplosiveObject& body(engine::Entity& root) {
        return *root.getComponentInChildren<kit::ExplosiveObject>();
    }
    size_t flying() {
        size_t n = 0;
        for (HeliControler* h : engine.findObjectsOfType<HeliControler>())
            n += h->isDestroyed ? 0 : 1;
        return n;
    }
};

TEST_F(GunshipDestruction, TheBlastStopsTheGunshipCountsItAndLeavesAWreck) {
    auto* heli = gunship->getComponent<HeliControler>();
    kit::ExplosiveObject& x = body(*gunship);
    x.ApplyDamage(10000.0f);
    EXPECT_TRUE(heli->isDestroyed);
    EXPECT_FALSE(gunship->getComponent<engine::AudioSource>()->enabled()) << "engine sound off";
    EXPECT_EQ(state.helicopterDestroyedCount, 1);
    EXPECT_EQ(flying(), 1u) << "a replacement is on its way";
    frames(12);  // 0.15 s later the body gives way to its wreck
    EXPECT_FALSE(x.entity().getComponent<engine::MeshRenderer>()->visible);
    engine::Entity* wreck = engine.find("destroyedHelicopter");
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->parent(), nullptr) << "the wreck falls on its own";
    EXPECT_TRUE(heli->heliParticals->activeSelf());
    frames(120);  // the explosion has been heard out
    EXPECT_EQ(engine.find("FirstGunship"), nullptr);
    EXPECT_EQ(engine.find("FirstGunshipWaypoints"), nullptr) << "the ring goes with it";
}

TEST_F(GunshipDestruction, ReplacementsComeOneForOneUntilTheTarget) {
    body(*gunship).ApplyDamage(10000.0f);
    frames(2);
    for (int destroyed = 2; destroyed <= 3; ++destroyed) {
        HeliControler* next = nullptr;
        for (HeliControler* h : engine.findObjectsOfType<HeliControler>())
            if (!h->isDestroyed) next = h;
        ASSERT_NE(next, nullptr) << destroyed;
        body(next->entity()).ApplyDamage(10000.0f);
        frames(2);
        EXPECT_EQ(state.helicopterDestroyedCount, destroyed);
    }
    EXPECT_EQ(flying(), 0u) << "the third destruction reaches the target: no more come";
    frames(1);
    EXPECT_TRUE(gp->isEnd) << "with every enemy dead too, the mission is won";
}

// The direction indicator points at the last shooter that hit the player. A gunship that
// hit him and is then shot down is freed with its whole group a few seconds later, while
// the controller still reads the indicator's target every frame.
TEST_F(GunshipDestruction, TheIndicatorForgetsAGunshipThatIsFreed) {
    gp->SetEnemyDisplayIndicator(gunship);
    EXPECT_EQ(gp->hud.enemy.get(), gunship);
    body(*gunship).ApplyDamage(10000.0f);
    frames(240);  // the wreck sequence has run and the gunship is gone
    ASSERT_EQ(engine.find("FirstGunship"), nullptr);
    EXPECT_EQ(gp->hud.enemy.get(), nullptr);
    frames(2);  // and the controller's frames go on without it

    // A copy from a template is freed with the template's root above it.
    HeliControler* next = nullptr;
    for (HeliControler* h : engine.findObjectsOfType<HeliControler>())
        if (!h->isDestroyed) next = h;
    ASSERT_NE(next, nullptr);
    gp->SetEnemyDisplayIndicator(&next->entity());
    body(next->entity()).ApplyDamage(10000.0f);
    frames(240);
    EXPECT_EQ(gp->hud.enemy.get(), nullptr);
}

}  // namespace
}  // namespace game::testing
