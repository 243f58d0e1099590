/*
 * Tests the objective props one at a time in a bare scene, by calling their trigger and collision
 * handlers directly or by moving the player and stepping frames. The base fixture supplies a
 * player, a bullet and an untagged stranger, so a test can show who a prop reacts to. Results are
 * read from the shared mission state, where the props raise a single cleared flag, or from a
 * message counted on a canvas. Tests that look at more than one prop must clear that flag in
 * between.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/PositionTween.h"
#include "game/core/SharedGameState.h"
#include "game/objects/Boxscript.h"
#include "game/objects/DrumScript.h"
#include "game/objects/EdgeClimbTriggerActivate.h"
#include "game/objects/PrisnorScript.h"
#include "game/objects/SecurityBreachHadler.h"
#include "game/objects/StateAnimator.h"
#include "game/objects/TreasureScript.h"
#include "game/objects/checkpostscript.h"

namespace game {
namespace {

// A scene with a tagged player and a bullet, and whatever prop a test adds.
class PropTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    // Refers to state obtained from the engine above, so the engine has to be declared first:
    // members are initialised in the order of declaration.
    GameConstantsLocal& state = missionState(engine);
    engine::Entity* player = nullptr;
    engine::Entity* bullet = nullptr;
    engine::Entity* stranger = nullptr;

    // The scene owns these entities; the pointers are filled during the load and one frame is run
    // before the test body starts.
    void SetUp() override {
        engine.scenes().add("Props", 0, [this](engine::Scene& s) {
            player = &s.createEntity("Player");
            player->setTag("Player");
            bullet = &s.createEntity("Bullet");
            bullet->setTag("Bullet");
            stranger = &s.createEntity("Crate");
        });
        ASSERT_TRUE(engine.loadSceneNow("Props"));
        engine.frame(1.0f / 60);
    }

    // Spawns an entity carrying just the component under test and returns that component. The
    // entity belongs to the scene, so the reference must not be used after it is destroyed.
    template <typename T>
    T& prop(const char* name = "Prop") {
        return *engine.activeScene()
                    .spawn(name, [](engine::Entity& e) { e.addComponent<T>(); })
                    .template getComponent<T>();
    }
    // Fills in only the other party; contact points and the rest keep their defaults.
    engine::Collision hitBy(engine::Entity* e) {
        engine::Collision c;
        c.other = e;
        return c;
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest frame. Without it, a product that falls just below a
        // whole number, such as 173.99 for 2.9 s, would lose a frame.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.frame(1.0f / 60);
    }
};

TEST_F(PropTest, TreasureAndBoxCompleteOnlyForThePlayer) {
    auto& treasure = prop<TreasureScript>();
    treasure.onTriggerEnter(*stranger);
    EXPECT_FALSE(state.SecurityBreachingLevelClearedStatus);
    treasure.onTriggerEnter(*player);
    EXPECT_TRUE(state.SecurityBreachingLevelClearedStatus);
    EXPECT_EQ(engine.log().count("Player Enters"), 1u);

    // Lowered again so that the box has to raise the flag itself.
    state.SecurityBreachingLevelClearedStatus = false;
    auto& box = prop<Boxscript>();
    box.onCollisionEnter(hitBy(player));
    EXPECT_FALSE(state.SecurityBreachingLevelClearedStatus) << "a touch is not a pick-up";
    EXPECT_TRUE(engine.log().contains("Player Enterssssssssssssssssss"));
    box.onTriggerEnter(*player);
    // A second entry must do no harm: the flag simply stays up.
    box.onTriggerEnter(*player);
    EXPECT_TRUE(state.SecurityBreachingLevelClearedStatus);
}

struct PrisonerCase {
    float distance;
    bool cheers;
    bool saved;
};

TEST_F(PropTest, PrisonerCheersInsideTenMetresAndIsSavedAtEight) {
    // The distances lie on both sides of the two limits: 12 is outside both, 9 is inside ten but
    // not eight, and exactly 8 already counts as saved.
    const PrisonerCase cases[] = {
        {26.0f, false, false}, {12.0f, false, false}, {9.0f, true, false}, {8.0f, true, true}};
    for (const PrisonerCase& c : cases) {
        state.beginMission();
        // A new prisoner for each distance, destroyed at the end of the pass, so a cheer begun at
        // 9 m cannot pass for one at 8 m.
        engine::Entity& e = engine.activeScene().spawn("Prisoner", [&](engine::Entity& p) {
            p.addComponent<StateAnimator>();
            p.addComponent<PrisnorScript>().player = player;
        });
        e.transform().setPosition({0.0f, 0.0f, 0.0f});
        player->transform().setPosition({c.distance, 0.0f, 0.0f});
        engine.frame(1.0f / 60);
        EXPECT_FLOAT_EQ(e.getComponent<PrisnorScript>()->distance, c.distance);
        EXPECT_EQ(e.getComponent<StateAnimator>()->currentState() == "CheerJump", c.cheers)
            << c.distance;
        EXPECT_EQ(state.SecurityBreachingLevelClearedStatus, c.saved) << c.distance;
        engine.destroy(e);
        engine.frame(1.0f / 60);
    }
}

TEST_F(PropTest, PrisonerTurnsToFaceAPlayerInRange) {
    engine::Entity& e = engine.activeScene().spawn(
        "Prisoner", [&](engine::Entity& p) { p.addComponent<PrisnorScript>().player = player; });
    // Twenty metres is beyond the cheering distance, so turning has the wider range. The player
    // stands along +x, so a prisoner facing it has a forward vector of about (1, 0, 0).
    player->transform().setPosition({20.0f, 0.0f, 0.0f});
    engine.frame(1.0f / 60);
    const glm::vec3 f = e.transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
}

TEST_F(PropTest, EveryBulletOnTheDrumBlastsAndCompletesTheStandAloneLevel) {
    int blasts = 0;
    int completions = 0;
    engine::Entity& canvas = engine.activeScene().spawn("Canvas", [&](engine::Entity& c) {
        // A bare component acts as the receiver and counts the messages, in place of the real
        // level logic.
        c.addComponent<engine::Component>().onMessage("LevelComplete", [&] { ++completions; });
    });
    (void)canvas;
    engine::Entity& door = engine.activeScene().spawn("Door", [](engine::Entity& d) {
        auto& t = d.addComponent<engine::PositionTween>();
        t.to = {0.0f, 0.0f, 3.0f};
        // Starts switched off, so finding it enabled later proves that the drum did it.
        t.setEnabled(false);
    });
    auto& drum = prop<DrumScript>("OilDrum");
    drum.Door = &door;
    // The callback at the end runs for a spawned blast, which lets the test count blasts without a
    // real effect.
    drum.Blast = {"Blast", {}, {1, 0, 0, 0}, [&](engine::Entity&) { ++blasts; }};
    drum.onCollisionEnter(hitBy(stranger));
    EXPECT_EQ(blasts, 0);
    drum.onCollisionEnter(hitBy(bullet));
    drum.onCollisionEnter(hitBy(bullet));
    EXPECT_EQ(blasts, 2);
    EXPECT_EQ(engine.log().count("on collision enterLGI"), 2u);
    EXPECT_TRUE(door.getComponent<engine::PositionTween>()->enabled());
    // The two waits bracket the delay: 174 frames (2.9 s) without a message, then 12 more (3.1 s)
    // by which both have come. The hits fall in the same frame, so their messages are due
    // together.
    seconds(2.9f);
    EXPECT_EQ(completions, 0);
    seconds(0.2f);
    EXPECT_EQ(completions, 2) << "the level states act once; the drum tells them twice";

    auto& post = prop<checkpostscript>("CheckPost");
    post.onCollisionEnter(hitBy(bullet));
    // The counter stands at 2 from the drum, so 3 means the check post sent exactly one.
    seconds(3.1f);
    EXPECT_EQ(completions, 3);
}

// The stranger sets it off, so unlike the treasure and the box this trigger does not ask for the
// player.
TEST_F(PropTest, ReachingTheLedgeSwitchesOnTheNextTrigger) {
    engine::Entity& next = engine.activeScene().spawn("NextTrigger", [](engine::Entity& t) {
        auto& box = t.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.setEnabled(false);
    });
    auto& ledge = prop<EdgeClimbTriggerActivate>("Ledge");
    ledge.triggerToActivate = next.getComponent<engine::BoxCollider>();
    ledge.onTriggerEnter(*stranger);  // whatever reaches it
    EXPECT_TRUE(next.getComponent<engine::BoxCollider>()->enabled());
}

class SecurityZoneTest : public PropTest {
  protected:
    SecurityBreachHadler* zone = nullptr;
    engine::Image* bar = nullptr;

    // The base set-up must run first because it loads the scene that the entities are spawned
    // into. The bar comes before the room so that the handler can be given its pointer as it is
    // added.
    void SetUp() override {
        PropTest::SetUp();
        engine::Entity& barEntity = engine.activeScene().spawn(
            "bar", [](engine::Entity& b) { b.addComponent<engine::Image>().fillAmount = 0.0f; });
        bar = barEntity.getComponent<engine::Image>();
        engine::Entity& room = engine.activeScene().spawn("SecurityRoom", [&](engine::Entity& r) {
            r.addComponent<engine::AudioSource>();
            r.addComponent<SecurityBreachHadler>().bar = bar;
        });
        zone = room.getComponent<SecurityBreachHadler>();
        engine.frame(1.0f / 60);
    }
    // Seconds until the objective completes, or -1 within `limit`.
    float secondsToBreach(float limit) {
        for (int f = 0; f < static_cast<int>(limit * 60.0f); ++f) {
            // The frame is run before the flag is read, hence f + 1: a flag first seen when f is
            // 419 means 420 frames, or 7 seconds.
            engine.frame(1.0f / 60);
            if (state.SecurityBreachingLevelClearedStatus) return static_cast<float>(f + 1) / 60.0f;
        }
        return -1.0f;
    }
};

TEST_F(SecurityZoneTest, StayingAboutSevenSecondsBreaksTheLocks) {
    // The stranger goes first, while the bar is idle, to show that only the player's entry starts
    // the filling.
    zone->onTriggerEnter(*stranger);
    EXPECT_FALSE(zone->setBarValue);
    zone->onTriggerEnter(*player);
    EXPECT_TRUE(zone->setBarValue);
    const float t = secondsToBreach(10.0f);
    EXPECT_GT(t, 6.5f);
    EXPECT_LT(t, 8.0f);
    EXPECT_GT(bar->fillAmount, 0.95f);
}

TEST_F(SecurityZoneTest, LeavingEmptiesTheBarAndComingBackStartsAgain) {
    zone->onTriggerEnter(*player);
    while (bar->fillAmount < 0.9f) engine.frame(1.0f / 60);
    zone->onTriggerExit(*player);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    // Waits a second after the exit to show that filling has stopped, and not just that the bar
    // was emptied once.
    seconds(1.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    zone->onTriggerEnter(*player);
    EXPECT_FALSE(state.SecurityBreachingLevelClearedStatus);
    // Uses the same lower bound as an uninterrupted stay, so the second visit must take the full
    // time.
    EXPECT_GT(secondsToBreach(10.0f), 6.5f) << "from empty, not from 0.9";
    // Done: leaving and coming back fills the bar again and changes nothing else.
    zone->onTriggerExit(*player);
    zone->onTriggerEnter(*player);
    // Two seconds is too short for a full bar, so the test only asks that filling has begun again
    // while the cleared flag stays up.
    seconds(2.0f);
    EXPECT_GT(bar->fillAmount, 0.0f);
    EXPECT_TRUE(state.SecurityBreachingLevelClearedStatus);
}

}  // namespace
}  // namespace game
