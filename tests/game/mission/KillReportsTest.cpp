/*
 * Wires the callbacks of kit characters and explosives to KillReports and checks what each event
 * leaves in the mission's shared state. A death goes from ApplyDamage through onDeath to
 * characterDied; an explosion goes through onPostExplosion to scriptedExplosionDone. Both write to
 * the one state object that the assertions read. Every test loads an empty scene before it spawns
 * anything, because spawning goes to the active scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/core/SharedGameState.h"
#include "game/mission/KillReports.h"
#include "kit/CharacterDamage.h"
#include "kit/ExplosiveObject.h"

namespace game {
namespace {

// Characters and explosives of the kit with the mission's reports installed, as the mission
// scene installs them.
class KillReportsTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    // Bound to state reached through the engine, so it must stay declared after it: members are
    // built in declaration order.
    GameConstantsLocal& state = missionState(engine);

    void SetUp() override { state.beginMission(); }

    kit::CharacterDamage& character(bool victom, bool monster) {
        engine::Entity& e = engine.activeScene().spawn("Character", [&](engine::Entity& c) {
            auto& d = c.addComponent<kit::CharacterDamage>();
            d.victom = victom;
            d.isMonster = monster;
            d.onDeath = [this](kit::CharacterDamage& dead) {
                KillReports::characterDied(state, dead.isMonster, dead.victom);
            };
            // The chest part is added inside the spawn callback so that it exists before the first
            // frame, when the parts are gathered.
            engine::Entity& part = c.scene().createEntity("Chest", &c);
            part.addComponent<engine::BoxCollider>();
            part.addComponent<engine::RigidBody>().setKinematic(true);
        });
        engine.frame(1.0f / 60);  // the character gathers its rag-doll parts when it starts
        return *e.getComponent<kit::CharacterDamage>();
    }
    void kill(kit::CharacterDamage& c) {
        // The tests count on this single hit of 1000 being fatal.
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
    EXPECT_EQ(state.enemiesKilledCount, 1);
    kill(target);
    EXPECT_EQ(state.victomKilledCount, 1);
    EXPECT_EQ(state.enemiesKilledCount, 1);
    // An ordinary guard and a main target have died by now, and neither may complete the
    // objective; the monster's death does.
    EXPECT_FALSE(state.SecurityBreachingLevelClearedStatus);
    kill(monster);
    EXPECT_TRUE(state.SecurityBreachingLevelClearedStatus);
    EXPECT_EQ(state.enemiesKilledCount, 1) << "the monster is not counted";
}

TEST_F(KillReportsTest, ACheckPostExplosionCompletesTheObjectiveOnceItsSoundIsOver) {
    engine.scenes().add("Empty", 0, [](engine::Scene&) {});
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
    engine::Entity& post = engine.activeScene().spawn("CheckPost", [this](engine::Entity& p) {
        auto& x = p.addComponent<kit::ExplosiveObject>();
        x.destroyCheckPost = true;
        // The later hit of 50 exceeds these 10 points, so one call sets off the explosion.
        x.hitPoints = 10.0f;
        x.onPostExplosion = [this](kit::ExplosiveObject&) {
            KillReports::scriptedExplosionDone(state);
        };
    });
    post.getComponent<kit::ExplosiveObject>()->ApplyDamage(50.0f);
    // Waits at most 300 frames, five seconds of game time, and stops as soon as the flag is set,
    // so the exact length of the delay is not fixed here.
    for (int i = 0; i < 5 * 60 && !state.SecurityBreachingLevelClearedStatus; ++i)
        engine.frame(1.0f / 60);
    EXPECT_TRUE(state.SecurityBreachingLevelClearedStatus);
}

}  // namespace
}  // namespace game
