/*
 * Checks a health bar that stays hidden until its owner loses hit points, then slides down and
 * turns to the camera. One scene holds a soldier, whose hit points are in CharacterDamage, and a
 * gunship body, whose hit points are in ExplosiveObject. The tests write hitPoints directly and
 * step the engine, and each bar has to notice the change on the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyHealth.h"
#include "kit/CharacterDamage.h"
#include "kit/ExplosiveObject.h"

namespace game {
namespace {

// A bar under a soldier (or a gunship's body), and the camera it turns to.
class EnemyHealthTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    kit::CharacterDamage* soldier = nullptr;
    kit::ExplosiveObject* body = nullptr;
    EnemyHealth* soldierBar = nullptr;
    EnemyHealth* gunshipBar = nullptr;

    // The holder stays active and only its child starts hidden, so the EnemyHealth on the holder
    // can still run and switch the child on.
    static EnemyHealth& bar(engine::Scene& s, engine::Entity& owner, bool helicopter) {
        engine::Entity& holder = s.createEntity("Health", &owner);
        auto& h = holder.addComponent<EnemyHealth>();
        h.isHelicopter = helicopter;
        engine::Entity& shown = s.createEntity("enemyHealthObject", &holder);
        shown.setActive(false);
        h.enemyHealthObject = &shown;
        h.enemyHealthBar = &s.createEntity("bar", &shown).addComponent<engine::Image>();
        return h;
    }

    void SetUp() override {
        engine.scenes().add("Bars", 0, [this](engine::Scene& s) {
            engine::Entity& cam = s.createEntity("MainCamera");
            cam.setTag("MainCamera");
            cam.addComponent<engine::Camera>();
            cam.transform().setPosition({0.0f, 2.0f, 10.0f});
            engine::Entity& man = s.createEntity("Soldier");
            soldier = &man.addComponent<kit::CharacterDamage>();
            soldier->hitPoints = 100.0f;
            soldierBar = &bar(s, man, false);
            engine::Entity& gunship = s.createEntity("Body");
            body = &gunship.addComponent<kit::ExplosiveObject>();
            body->hitPoints = 200.0f;
            gunshipBar = &bar(s, gunship, true);
        });
        ASSERT_TRUE(engine.loadSceneNow("Bars"));
        // The gunship test reads enemyMaxHitPoints without stepping further, so the maximum must
        // have been taken by the end of this frame.
        engine.frame(1.0f / 60);
    }
};

TEST_F(EnemyHealthTest, HiddenUntilTheFirstHitThenSlidesDown) {
    engine.frame(1.0f / 60);
    EXPECT_FALSE(soldierBar->enemyHealthObject->activeSelf());
    EXPECT_FLOAT_EQ(soldierBar->enemyMaxHitPoints, 100.0f);
    soldier->hitPoints = 50.0f;  // what the kit's damage leaves
    engine.frame(1.0f / 60);
    EXPECT_TRUE(soldierBar->enemyHealthObject->activeSelf());
    // The target is 50 / 100 = 0.5. The first frame closes a quarter of the gap from 1.0, which
    // leaves 0.875.
    EXPECT_NEAR(soldierBar->enemyHealthBar->fillAmount, 1.0f - 0.25f * 0.5f, 1e-5f);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    EXPECT_NEAR(soldierBar->enemyHealthBar->fillAmount, 0.5f, 1e-3f);
    soldier->hitPoints = 0.0f;
    engine.frame(1.0f / 60);
    EXPECT_FALSE(soldierBar->enemyHealthObject->activeSelf()) << "hidden again at death";
}

TEST_F(EnemyHealthTest, AGunshipBarReadsTheExplosivesHitPoints) {
    EXPECT_FLOAT_EQ(gunshipBar->enemyMaxHitPoints, 200.0f);
    EXPECT_EQ(gunshipBar->CD, nullptr);
    // Wounding the soldier must leave the gunship's bar hidden, since each bar follows its own
    // owner.
    soldier->hitPoints = 10.0f;
    engine.frame(1.0f / 60);
    EXPECT_FALSE(gunshipBar->enemyHealthObject->activeSelf());
    body->hitPoints = 150.0f;
    engine.frame(1.0f / 60);
    EXPECT_TRUE(gunshipBar->enemyHealthObject->activeSelf());
}

// Shown from the frame of the first hit, the bar faces the camera wherever it goes.
TEST_F(EnemyHealthTest, TheShownBarFacesTheCamera) {
    soldier->hitPoints = 50.0f;
    engine.frame(1.0f / 60);
    // Neither the soldier nor his bar is moved from the origin, so the camera's normalized
    // position is the direction to it. A dot product of 1 means the bar's forward points exactly
    // there.
    const glm::vec3 toCamera = glm::normalize(glm::vec3(0.0f, 2.0f, 10.0f));
    EXPECT_NEAR(glm::dot(soldierBar->transform().forward(), toCamera), 1.0f, 1e-4f);
    engine::Camera::main(engine)->transform().setPosition({10.0f, 0.0f, 0.0f});
    engine.frame(1.0f / 60);
    EXPECT_NEAR(glm::dot(soldierBar->transform().forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace game
