/*
 * Sends one hit through damageProp and looks at which components on the prop react. A falling part
 * responds alongside the others, while breakable, explosive and mine form a chain in which the
 * first one present takes the damage. Each case builds a fresh scene, because a hit changes the
 * prop for good.
 */
#include <gtest/gtest.h>

#include "KitSceneFixture.h"
#include "engine/physics/RigidBody.h"
#include "kit/BreakableObject.h"
#include "kit/ExplosiveObject.h"
#include "kit/FallingObject.h"
#include "kit/MineExplosion.h"
#include "kit/ShotDamage.h"

namespace {

using namespace kit_test;

TEST(PropDamage, AShotReachesTheFallingPropAndTheFirstOfBreakableExplosiveAndMine) {
    struct Case {
        bool falling, breakable, explosive, mine;
        bool breakableHurt, explosiveHurt, mineHurt;
    };
    // The rows remove the front of the chain step by step: with all four parts the breakable takes
    // the hit, without it the explosive does, and a mine reacts only when it is alone.
    for (const Case c : {Case{true, true, true, true, true, false, false},
                         Case{false, false, true, true, false, true, false},
                         Case{false, false, false, true, false, false, true}}) {
        engine::Entity* prop = nullptr;
        KitScene t([&](engine::Scene& s) {
            prop = &s.createEntity("Prop");
            prop->transform().setPosition({0, 3, -20});
            prop->addComponent<engine::BoxCollider>();
            // Starting kinematic makes the fall visible: the hit has to hand the body over to
            // physics.
            prop->addComponent<engine::RigidBody>().setKinematic(true);
            if (c.falling) prop->addComponent<kit::FallingObject>();
            if (c.breakable) prop->addComponent<kit::BreakableObject>();
            if (c.explosive) prop->addComponent<kit::ExplosiveObject>().hitPoints = 100.0f;
            if (c.mine) {
                prop->addComponent<kit::MineExplosion>();
                // The charge sits on a child, so in the last row the prop itself has no explosive
                // part and the hit goes to the mine. The same 20 points that leave a barrel at 80
                // of 100 set this charge off.
                s.createEntity("Charge", prop).addComponent<kit::ExplosiveObject>().hitPoints =
                    100.0f;
            }
        });
        EXPECT_TRUE(kit::damageProp(*prop, 20.0f));
        if (c.falling) {
            EXPECT_TRUE(prop->getComponent<kit::FallingObject>()->fallen());
            EXPECT_FALSE(prop->getComponent<engine::RigidBody>()->isKinematic());
        }
        if (c.breakable) {
            EXPECT_EQ(prop->getComponent<kit::BreakableObject>()->broken(), c.breakableHurt);
        }
        if (auto* x = prop->getComponent<kit::ExplosiveObject>()) {
            EXPECT_EQ(x->hitPoints < 100.0f, c.explosiveHurt) << "a barrel only loses hit points";
            EXPECT_FALSE(x->detonated());
        }
        if (c.mine) {
            auto* charge = prop->findChild("Charge")->getComponent<kit::ExplosiveObject>();
            EXPECT_EQ(charge->detonated(), c.mineHurt) << "a mine goes off at any damage";
        }
    }
}

TEST(PropDamage, APlainPropTakesNothing) {
    engine::Entity* rock = nullptr;
    KitScene t([&](engine::Scene& s) { rock = &s.createEntity("Rock"); });
    // The false result tells the caller that nothing on the object took the damage.
    EXPECT_FALSE(kit::damageProp(*rock, 20.0f));
}

}  // namespace
