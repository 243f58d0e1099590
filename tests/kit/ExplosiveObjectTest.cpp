/*
 * Sets off a barrel near two soldiers, a loose crate and a door, and checks the damage, the push,
 * the hooks and the barrel's removal. Tests bring the blast about through ApplyDamage and then run
 * the scene. Some results are there as soon as the call returns, while the push needs physics
 * steps and the last hook waits for the sound to end.
 */
#include <gtest/gtest.h>

#include "KitSceneFixture.h"
#include "engine/audio/Synth.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/PositionTween.h"
#include "kit/ExplosiveObject.h"

namespace {

using namespace kit_test;

struct Blast {
    kit::ExplosiveObject* barrel = nullptr;
    kit::SoldierParts nearSoldier, farSoldier;
    engine::Entity* crate = nullptr;
    engine::PositionTween* door = nullptr;
    // Must stay last: its constructor builds the scene and the callback writes the pointers above.
    // Declared earlier, those writes would be undone when the members after it were initialised.
    KitScene t;
    Blast()
        : t([this](engine::Scene& s) {
              engine::Entity& e = s.createEntity("Barrel");
              e.transform().setPosition({0, 0.6f, -20});
              e.addComponent<engine::BoxCollider>().size = {0.6f, 1.2f, 0.6f};
              barrel = &e.addComponent<kit::ExplosiveObject>();
              // A radius of 6 takes in the soldier 3 units away and leaves out the one at 9.
              barrel->radius = 6.0f;
              // The clip lasts 1 s, and the checks at 0.5 s and 1.5 s are placed around its end.
              barrel->explosionSound = engine::synth::noiseBurst("boom", 1.0f, 0.3f, 0.9f, 7);
              nearSoldier = kit::buildSoldier(s, "Near", {3, 0, -20});
              farSoldier = kit::buildSoldier(s, "Far", {9, 0, -20});
              crate = &s.createEntity("Crate");
              crate->transform().setPosition({-2, 0.5f, -20});
              crate->addComponent<engine::BoxCollider>();
              crate->addComponent<engine::RigidBody>();
              engine::Entity& d = s.createEntity("Door");
              door = &d.addComponent<engine::PositionTween>();
              door->to = {0, 3, 0};
              // Disabled at first, so finding it enabled later shows that the explosion started
              // the door.
              door->setEnabled(false);
          }) {}
};

TEST(ExplosiveObject, DetonatesOnceDamagingInItsRadiusAndPushingLooseBodies) {
    Blast b;
    int detonations = 0;
    b.barrel->onDetonated = [&](kit::ExplosiveObject&) { ++detonations; };
    b.barrel->ApplyDamage(10.0f);
    EXPECT_FALSE(b.barrel->detonated()) << "hit points left";
    // The blows add up: 10 leaves the barrel standing and another 25 sets it off. The third one
    // hits a barrel that has already gone off and must not call the hook again.
    b.barrel->ApplyDamage(25.0f);
    EXPECT_TRUE(b.barrel->detonated());
    b.barrel->ApplyDamage(100.0f);
    EXPECT_EQ(detonations, 1);
    EXPECT_LT(b.nearSoldier.damage->hitPoints, 100.0f);
    EXPECT_EQ(b.farSoldier.damage->hitPoints, 100.0f) << "outside the radius";
    b.t.run(0.5f);
    // The crate starts at x = -2 with the barrel at x = 0, so being pushed away means a smaller x.
    EXPECT_LT(b.crate->transform().position().x, -2.3f) << "thrown away from the blast";
    EXPECT_TRUE(b.t.engine.log().contains("explosion: Barrel"));
}

TEST(ExplosiveObject, FlagsCallTheirHooksAtTheirMoments) {
    struct Case {
        bool helicopter, door, checkPost;
    };
    // One flag at a time, then none, so each hook is tied to its own flag.
    for (const Case c : {Case{true, false, false}, Case{false, true, false},
                         Case{false, false, true}, Case{false, false, false}}) {
        Blast b;
        b.barrel->isHelicopter = c.helicopter;
        b.barrel->openDoorOnExplosion = c.door;
        b.barrel->doorTween = b.door;
        b.barrel->destroyCheckPost = c.checkPost;
        int heli = 0, post = 0;
        b.barrel->onHelicopterDestroyed = [&](kit::ExplosiveObject&) { ++heli; };
        b.barrel->onPostExplosion = [&](kit::ExplosiveObject&) { ++post; };
        b.barrel->ApplyDamage(1000.0f);
        EXPECT_EQ(heli, c.helicopter ? 1 : 0);
        EXPECT_EQ(b.door->enabled(), c.door);
        b.t.run(0.5f);
        EXPECT_EQ(post, 0) << "the explosion is still sounding";
        b.t.run(1.0f);
        // The door and the check post share this hook, which comes only after the sound; the
        // helicopter has its own, called during the blast.
        EXPECT_EQ(post, c.door || c.checkPost ? 1 : 0);
        // Looked up by name, because the barrel pointer must not be used once the entity is gone.
        EXPECT_EQ(b.t.engine.find("Barrel"), nullptr) << "removed once its sound ended";
    }
}

}  // namespace
