/*
 * Runs the enemies of a stand-alone level against a player at the origin: soldiers that choose an
 * action by distance, guns and homing bullets, the player's own bullets, and a monster that bites.
 * The fixture loads a scene with the player's health, the level states and the kill tally, and
 * each test spawns what it needs. Collisions are not simulated but handed straight to
 * onCollisionEnter, while timers and movement advance through frames of 1/60 second. Results are
 * read from the health, the tally, the log and the two level panels.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/enemies/BulletScript.h"
#include "game/enemies/ClipAnimation.h"
#include "game/enemies/EnemyBulletMoves.h"
#include "game/enemies/GunFires.h"
#include "game/enemies/Monster.h"
#include "game/enemies/PlayerHealth.h"
#include "game/enemies/SoldierScript.h"
#include "game/mission/EnemyCount.h"
#include "game/mission/GameStates.h"

namespace game {
namespace {

// A stand-alone level's enemies on flat ground: the player (tagged "Player", with his health),
// the canvas with the level states and the tally, and whatever enemy a test adds.
class LevelEnemiesTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::Entity* player = nullptr;
    PlayerHealth* health = nullptr;
    GameStates* states = nullptr;
    EnemyCount* tally = nullptr;
    engine::Entity* failed = nullptr;
    engine::Entity* complete = nullptr;

    void SetUp() override {
        engine.scenes().add("2", standalone::position(2), [this](engine::Scene& s) {
            player = &s.createEntity("Player");
            player->setTag("Player");
            health = &player->addComponent<PlayerHealth>();
            health->healthtext = &s.createEntity("healthtext").addComponent<engine::Text>();
            engine::Entity& canvas = s.createEntity("Canvas");
            states = &canvas.addComponent<GameStates>();
            tally = &canvas.addComponent<EnemyCount>();
            // The one soldier killed in these tests leaves the tally well short of this total.
            tally->TotalEnemies = 5;
            failed = &s.createEntity("LevelFailPanel");
            // Both panels start hidden, so an active panel later shows that the level states
            // switched it on.
            failed->setActive(false);
            complete = &s.createEntity("LevelCompPanel");
            complete->setActive(false);
            states->LevelFailPanel = failed;
            states->LevelCompPanel = complete;
        });
        ASSERT_TRUE(engine.loadSceneNow("2"));
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    // Adding a half before the cast rounds to the nearest frame: 1.05 s becomes 63.5 and is cut to
    // 63. Without it, a product just under a whole number would lose a frame.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Places a soldier on -Z, so his distance to the player at the origin is the argument itself.
    // Speed 0 keeps him there while the frames run.
    SoldierScript& soldierAt(float distance) {
        engine::Entity& e = engine.activeScene().spawn("Soldier", [&](engine::Entity& s) {
            s.setTag("Enemy");
            s.transform().setPosition({0.0f, 0.0f, -distance});
            s.addComponent<engine::BoxCollider>();
            s.addComponent<ClipAnimation>();
            auto& gun = s.addComponent<GunFires>();
            gun.gun = &s.transform();
            gun.Player = &player->transform();
            s.addComponent<SoldierScript>().speed = 0.0f;
        });
        return *e.getComponent<SoldierScript>();
    }
    // otherCollider is null when the entity has no collider.
    engine::Collision from(engine::Entity& e) {
        engine::Collision c;
        c.other = &e;
        c.otherCollider = e.getComponent<engine::Collider>();
        return c;
    }
    // The tag is also the entity's name, so a test can look the entity up again with engine.find.
    engine::Entity& tagged(const char* tag) {
        return engine.activeScene().spawn(tag, [tag](engine::Entity& e) {
            e.setTag(tag);
            e.addComponent<engine::SphereCollider>();
        });
    }
};

// What a soldier does at a distance from the player, after one frame.
struct DistanceCase {
    float distance;
    bool idle, running, standing;
    const char* clip;
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << "At" << static_cast<int>(c.distance * 10) << "Tenths";
}

class SoldierDistanceTest : public LevelEnemiesTest,
                            public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SoldierDistanceTest, TheSoldierWaitsRunsOrStandsByDistance) {
    SoldierScript& s = soldierAt(GetParam().distance);
    frames(2);
    EXPECT_EQ(s.isIdle, GetParam().idle);
    EXPECT_EQ(s.isRunFire, GetParam().running);
    EXPECT_EQ(s.isStandFire, GetParam().standing);
    EXPECT_EQ(s.entity().getComponent<ClipAnimation>()->current(), GetParam().clip);
    // The gun component is on exactly when the soldier is not idle, so a waiting soldier cannot
    // shoot.
    EXPECT_EQ(s.entity().getComponent<GunFires>()->enabled(), !GetParam().idle);
}

// The limits belong to the nearer action: at 40 he already runs and at 15 he already stands, while
// 41 and 15.1 still give the farther one.
INSTANTIATE_TEST_SUITE_P(Distances, SoldierDistanceTest,
                         ::testing::Values(DistanceCase{41.0f, true, false, false, "StandIdle"},
                                           DistanceCase{40.0f, false, true, false, "RunFire"},
                                           DistanceCase{15.1f, false, true, false, "RunFire"},
                                           DistanceCase{15.0f, false, false, true, "StandFire"},
                                           DistanceCase{3.0f, false, false, true, "StandFire"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so 15.1
                             // is written in tenths as At151Tenths to avoid the dot.
                             return "At" +
                                    std::to_string(static_cast<int>(info.param.distance * 10)) +
                                    "Tenths";
                         });

TEST_F(LevelEnemiesTest, ASoldierThatCameCloseKeepsRunningWhenThePlayerDrawsBack) {
    SoldierScript& s = soldierAt(30.0f);
    frames(2);
    // The distance grows from 30 to 60, past the 40 at which a fresh soldier would wait. The idle
    // flag comes on, but the run flag is not taken back.
    player->transform().setPosition({0.0f, 0.0f, 30.0f});
    frames(2);
    EXPECT_TRUE(s.isRunFire);
    EXPECT_TRUE(s.isIdle) << "both flags: the run still wins";
    EXPECT_TRUE(s.entity().getComponent<GunFires>()->enabled());
}

TEST_F(LevelEnemiesTest, TheGunFiresABulletEveryDelayThatLivesHalfASecond) {
    int spawned = 0;
    engine::Entity& gunHolder = engine.activeScene().spawn("Turret", [&](engine::Entity& t) {
        t.transform().setPosition({0.0f, 0.0f, -20.0f});
        auto& gun = t.addComponent<GunFires>();
        gun.gun = &t.transform();
        gun.Player = &player->transform();
        gun.delay = 1.0f;
        gun.bullet.name = "Shot";
        // Runs once for each bullet, so the counter equals the number of shots. It is captured by
        // reference, which works because the frames that fire all run inside this test.
        gun.bullet.build = [&spawned](engine::Entity& b) {
            ++spawned;
            b.addComponent<engine::SphereCollider>();
            b.addComponent<engine::RigidBody>().useGravity = false;
        };
    });
    (void)gunHolder;
    // With a delay of 1 s the first shot comes after a full delay, not at once, so just past one
    // second there is exactly one.
    seconds(1.05f);
    EXPECT_EQ(spawned, 1);
    engine::Entity* shot = engine.find("Shot");
    ASSERT_NE(shot, nullptr);
    frames(2);
    const glm::vec3 v = shot->getComponent<engine::RigidBody>()->velocity();
    EXPECT_NEAR(glm::length(v), GunFires::kMuzzleSpeed, 1.0f);
    EXPECT_GT(v.z, 0.0f) << "towards the player";
    seconds(0.5f);
    EXPECT_EQ(engine.find("Shot"), nullptr);
    // About 2.6 s have now passed: the second shot came near 2 s and a third is not due before 3
    // s.
    seconds(1.0f);
    EXPECT_EQ(spawned, 2);
}

TEST_F(LevelEnemiesTest, AnEnemyBulletHomesOnThePlayerOneUnitAFrameAtSixtyFrames) {
    engine::Entity& b = engine.activeScene().spawn("EnemyBullet", [](engine::Entity& e) {
        e.transform().setPosition({0.0f, 0.0f, -10.0f});
        e.addComponent<EnemyBulletMoves>();
    });
    // The first frame lets the bullet start, so the step is measured over the second one only.
    frames(1);
    const float before = glm::length(b.transform().position());
    frames(1);
    EXPECT_NEAR(before - glm::length(b.transform().position()), 1.0f, 1e-3f);
    // At most 9 units are left after the measured step, so 20 more frames at one unit each would
    // carry it past the player if it did not stop on him.
    frames(20);
    EXPECT_NEAR(glm::length(b.transform().position()), 0.0f, 1e-4f) << "it never overshoots";
}

TEST_F(LevelEnemiesTest, TenEnemyBulletsFailTheLevelAndTheHealthReadsDoubleZero) {
    // Nine hits of 10 take the health from 100 to 10. The tenth reaches zero, which is shown as
    // "00" and opens the fail panel.
    for (int i = 0; i < 9; ++i) health->onCollisionEnter(from(tagged("EnemyBullet")));
    frames(1);
    EXPECT_EQ(health->health, 10);
    EXPECT_EQ(health->healthtext->text, "10");
    EXPECT_FALSE(failed->activeSelf());
    health->onCollisionEnter(from(tagged("Untagged")));
    EXPECT_EQ(health->health, 10) << "other things do not hurt";
    health->onCollisionEnter(from(tagged("EnemyBullet")));
    frames(1);
    EXPECT_EQ(health->healthtext->text, "00");
    EXPECT_TRUE(failed->activeSelf());
    // The count is ten although eleven collisions were sent, because the untagged one is not
    // logged.
    EXPECT_EQ(engine.log().count("Bullet Hits Player"), 10u);
}

TEST_F(LevelEnemiesTest, ABulletThatHitThePlayerCannotStrikeHimAgain) {
    engine::Entity& bullet = tagged("EnemyBullet");
    health->onCollisionEnter(from(bullet));
    // No frame has run since the hit, so the collider must be switched off inside the handler
    // itself. The bullet object stays until its half second is over.
    EXPECT_FALSE(bullet.getComponent<engine::SphereCollider>()->enabled());
    seconds(0.55f);
    EXPECT_EQ(engine.find("EnemyBullet"), nullptr) << "gone half a second later";
}

TEST_F(LevelEnemiesTest, ThePlayersBulletKillsASoldierOutrightAndCountsHim) {
    SoldierScript& s = soldierAt(20.0f);
    frames(1);
    engine::Entity& soldier = s.entity();
    engine::Entity& bullet = engine.activeScene().spawn("Bullet", [](engine::Entity& b) {
        b.setTag("Bullet");
        b.addComponent<BulletScript>();
    });
    auto* script = bullet.getComponent<BulletScript>();
    // Both calls come before any frame, while the soldier still has his components. The handler
    // must therefore recognise by itself that he is already dead, or the tally would read 2.
    script->onCollisionEnter(from(soldier));
    script->onCollisionEnter(from(soldier));  // a second bullet in the same step
    EXPECT_EQ(tally->KilledEnemies, 1);
    EXPECT_EQ(soldier.getComponent<ClipAnimation>()->current(), "Death");
    frames(1);
    // With script, gun and collider removed, the body can no longer act or be hit while it waits
    // out its three seconds.
    EXPECT_EQ(soldier.getComponent<SoldierScript>(), nullptr);
    EXPECT_EQ(soldier.getComponent<GunFires>(), nullptr);
    EXPECT_EQ(soldier.getComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(engine.find("Bullet"), nullptr);
    seconds(3.1f);
    EXPECT_EQ(engine.find("Soldier"), nullptr) << "his body goes three seconds later";
}

TEST_F(LevelEnemiesTest, ThePlayersBulletOnlyNoticesTheMonsterAndStopsAtWalls) {
    engine::Entity& bullet = engine.activeScene().spawn(
        "Bullet", [](engine::Entity& b) { b.addComponent<BulletScript>(); });
    auto* script = bullet.getComponent<BulletScript>();
    // The monster only causes a log line and the bullet survives, whereas "env" removes it.
    // Neither adds to the tally.
    script->onCollisionEnter(from(tagged("Monster")));
    frames(1);
    EXPECT_TRUE(engine.log().contains("goli wajji"));
    EXPECT_NE(engine.find("Bullet"), nullptr) << "it flies on";
    script->onCollisionEnter(from(tagged("env")));
    frames(1);
    EXPECT_EQ(engine.find("Bullet"), nullptr);
    EXPECT_EQ(tally->KilledEnemies, 0);
}

class MonsterTest : public LevelEnemiesTest {
  protected:
    // Both pointers are null until addMonster has run.
    Monster* monster = nullptr;
    engine::Entity* bar = nullptr;

    void addMonster(float distance) {
        engine::Entity& e = engine.activeScene().spawn("Monster", [&](engine::Entity& m) {
            m.setTag("Monster");
            m.transform().setPosition({0.0f, 0.0f, -distance});
            m.addComponent<engine::BoxCollider>();
            m.addComponent<ClipAnimation>();
            bar = &m.scene().createEntity("HealthBar", &m);
            m.scene().createEntity("mesh", &m);
            m.scene().createEntity("hips", &m);
            // Starts hidden, so that the death test can see it being switched on.
            m.scene().createEntity("RagDoll", &m).setActive(false);
            auto& brain = m.addComponent<Monster>();
            // This health is the bar's entity, not a number; the fixture's own health is the
            // player's component.
            brain.health = bar;
            brain.palyerx = &player->transform();
            brain.speed = 0.0f;
            brain.delay = 1.0f;
        });
        monster = e.getComponent<Monster>();
    }
};

// A bite takes 5. The overdue first one leaves 95, and the next 3.05 s allow three more, so the
// health ends at 100 - 20 = 80.
TEST_F(MonsterTest, AFarMonsterWaitsAndANearOneBitesOncePerDelay) {
    addMonster(16.0f);
    seconds(1.0f);
    EXPECT_FALSE(monster->ismove);
    monster->transform().setPosition({0.0f, 0.0f, -2.0f});
    frames(1);
    EXPECT_TRUE(monster->isstop);
    // The delay since the scene began is long over: one bite at the next frame, then one a
    // second.
    frames(1);
    EXPECT_EQ(health->health, 95);
    seconds(3.05f);
    EXPECT_EQ(health->health, 100 - 4 * 5);
    EXPECT_EQ(monster->entity().getComponent<ClipAnimation>()->current(), "attack1");
}

TEST_F(MonsterTest, TwentyBitesFailTheLevel) {
    addMonster(1.0f);
    // The first bite needs a full delay, so 19.5 s holds 19 bites and leaves 5 health. The
    // twentieth falls within the next 1.1 s and brings it to 0.
    seconds(19.5f);
    EXPECT_FALSE(failed->activeSelf());
    seconds(1.1f);
    EXPECT_EQ(health->health, 0);
    EXPECT_TRUE(failed->activeSelf());
}

TEST_F(MonsterTest, TenWoundsKillTheMonsterAndCompleteTheLevelThreeSecondsLater) {
    // A monster 16 units away already stays put, so at 30 it does not bite and only its own wounds
    // matter here.
    addMonster(30.0f);
    frames(1);
    for (int i = 0; i < 9; ++i) monster->hlthdec();
    frames(1);
    EXPECT_TRUE(monster->enabled());
    monster->hlthdec();
    frames(2);
    EXPECT_FALSE(monster->enabled());
    // Several frames have run since the tenth wound, so a single log entry shows that the death is
    // handled once.
    EXPECT_EQ(engine.log().count("Health"), 1u);
    // The dead monster's component is disabled rather than removed, unlike the soldier's, so the
    // pointer can still be used here.
    engine::Entity& m = monster->entity();
    EXPECT_TRUE(m.findChild("RagDoll")->activeSelf());
    EXPECT_EQ(m.getComponent<engine::BoxCollider>(), nullptr);
    // With the two frames above this makes about 4.93 s, just short of the 5 s needed; the next
    // 0.3 s pass it.
    seconds(4.9f);  // 3 seconds, then the level states' own 2
    EXPECT_FALSE(complete->activeSelf());
    seconds(0.3f);
    EXPECT_TRUE(complete->activeSelf());
}

}  // namespace
}  // namespace game
