#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameConstantsLocal.h"
#include "game/mission/KillReports.h"
#include "kit/CharacterDamage.h"
#include "kit/ExplosiveObject.h"

namespace game {
namespace {

using G = GameConstantsLocal;

// Characters and explosives of the kit with the mission's reports installed, as the mission
// scene installs them.
class KillReportsTest : public ::testing::Test {
  protected:
    engine::Engine engine;

    void SetUp() override { G::resetMissionTallies(); }
    void TearDown() override { G::restoreInitialValues(); }

    kit::CharacterDamage& character(bool victom, bool monster) {
        engine::Entity& e = engine.activeScene().spawn("Character", [&](engine::Entity& c) {
            auto& d = c.addComponent<kit::CharacterDamage>();
            d.victom = victom;
            d.isMonster = monster;
            d.onDeath = [](kit::CharacterDamage& dead) {
                KillReports::characterDied(dead.isMonster, dead.victom);
            };
            engine::Entity& part = c.scene().createEntity("Chest", &c);
            part.addComponent<engine::BoxCollider>();
            part.addComponent<engine::RigidBody>().setKinematic(true);
        });
        engine.frame(1.0f / 60);  // the character gathers its rag-doll parts when it starts
        return *e.getComponent<kit::CharacterDamage>();
    }
    void kill(kit::CharacterDamage& c) {
        c.ApplyDamage(1000.0f, {}, {}, nullptr, true, false, nullptr, 0.0f);
    }
};

TEST_F(KillReportsTest, EachDeathCountsOnceWhereItBelongs) {
    engine.scenes().add("Empty", 0, [](engine::Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
    kit::CharacterDamage& guard = character(false, false);
    kit::CharacterDamage& target = character(true, false);
    kit::CharacterDamage& monster = character(false, true);
    kill(guard);
    kill(guard);  // already a rag doll
    EXPECT_EQ(G::enemiesKilledCount, 1);
    kill(target);
    EXPECT_EQ(G::victomKilledCount, 1);
    EXPECT_EQ(G::enemiesKilledCount, 1);
    EXPECT_FALSE(G::SecurityBreachingLevelClearedStatus);
    kill(monster);
    EXPECT_TRUE(G::SecurityBreachingLevelClearedStatus);
    EXPECT_EQ(G::enemiesKilledCount, 1) << "the monster is not counted";
}

TEST_F(KillReportsTest, ACheckPostExplosionCompletesTheObjectiveOnceItsSoundIsOver) {
    engine.scenes().add("Empty", 0, [](engine::Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
    engine::Entity& post = engine.activeScene().spawn("CheckPost", [](engine::Entity& p) {
        auto& x = p.addComponent<kit::ExplosiveObject>();
        x.destroyCheckPost = true;
        x.hitPoints = 10.0f;
        x.onPostExplosion = [](kit::ExplosiveObject&) { KillReports::scriptedExplosionDone(); };
    });
    post.getComponent<kit::ExplosiveObject>()->ApplyDamage(50.0f);
    for (int i = 0; i < 5 * 60 && !G::SecurityBreachingLevelClearedStatus; ++i)
        engine.frame(1.0f / 60);
    EXPECT_TRUE(G::SecurityBreachingLevelClearedStatus);
}

}  // namespace
}  // namespace game
