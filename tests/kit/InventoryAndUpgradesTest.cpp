/*
 * Checks weapon state that changes over time: stored upgrade levels reach the gun as the scene
 * starts, switches and throws need several frames, and an empty magazine refills from the spare
 * rounds. The tests set up the fixture's player, start an action through the weapon objects, run a
 * set time and read the fields again. The chosen times fall on either side of the moment a change
 * should finish, so the order of calls and runs matters.
 */
#include <gtest/gtest.h>

#include "KitSceneFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/ProgressStore.h"

namespace {

using namespace kit_test;

TEST(WeaponUpgrades, MagazineLevelsAddToTheThreeCountsAndRangeLevelsToSnipersOnly) {
    struct Case {
        int magazine, rangeLevel;
        bool sniper;
        int expectedCount;
        float expectedRange;
    };
    // A magazine level adds one round, so 30 + 3 = 33, and a sniper's range level adds 10, so 150
    // + 2 * 10 = 170. In the last row, levels 6 and -1 count as no upgrade: the count stays at 30
    // and is not held at the 35 that level 5 gives.
    for (const Case c :
         {Case{3, 2, true, 33, 170.0f}, Case{5, 5, false, 35, 150.0f}, Case{1, 1, true, 31, 160.0f},
          Case{0, 0, true, 30, 150.0f}, Case{6, -1, true, 30, 150.0f}}) {
        kit::GunStats stats{"Gun", 25.0f, 150.0f, 0.1f, false, 1, 30, c.sniper};
        KitScene t(
            [&](engine::Scene& s) {
                // Stored before the scene starts, as the armoury leaves them.
                s.engine().store().setInt("GunMagzine", c.magazine);
                s.engine().store().setInt("GunRange", c.rangeLevel);
                // The gun can be found by name here because the fixture builds the player before
                // it calls this function.
                auto* w = s.find("Gun")->getComponent<kit::WeaponBehavior>();
                w->magazineUpgradeKey = "GunMagzine";
                w->rangeUpgradeKey = "GunRange";
            },
            {stats});
        const kit::WeaponBehavior& w = *t.player.guns[0];
        EXPECT_EQ(w.bulletsLeft, c.expectedCount) << c.magazine;
        EXPECT_EQ(w.bulletsPerClip, c.expectedCount) << c.magazine;
        EXPECT_EQ(w.bulletsToReload, c.expectedCount) << c.magazine;
        EXPECT_FLOAT_EQ(w.range, c.expectedRange) << c.rangeLevel;
    }
}

TEST(WeaponInventory, EntriesFollowTheCatalogueAndSwitchingTakesItsTime) {
    KitScene t({}, {{"Rifle"}, {"Sniper"}});
    auto& weapons = *t.player.weapons;
    ASSERT_EQ(weapons.weaponOrder.size(), 4u);
    EXPECT_EQ(weapons.weaponOrder[1]->name(), "Knife");
    EXPECT_EQ(weapons.weaponOrder[3]->name(), "Sniper");
    EXPECT_EQ(weapons.currentWeapon, 2);
    EXPECT_EQ(weapons.CurrentWeaponBehaviorComponent->gunName, "Rifle");
    weapons.SelectWeapon(3);
    // KitScene::gun() dereferences this same pointer, so it must not be called during a switch.
    t.run(0.1f);
    EXPECT_EQ(weapons.CurrentWeaponBehaviorComponent, nullptr) << "nothing in hand mid-switch";
    t.run(0.3f);
    EXPECT_EQ(weapons.currentWeapon, 3);
    EXPECT_EQ(weapons.CurrentWeaponBehaviorComponent->gunName, "Sniper");
    EXPECT_FALSE(weapons.weaponOrder[2]->activeSelf());
    EXPECT_TRUE(weapons.weaponOrder[3]->activeSelf());
}

TEST(WeaponInventory, ASwitchWaitsForAnOffHandThrow) {
    KitScene t({}, {{"Rifle"}, {"Sniper"}});
    auto& weapons = *t.player.weapons;
    int thrown = 0;
    weapons.grenadeTemplate = [&](engine::Entity& g) {
        ++thrown;
        g.addComponent<engine::SphereCollider>().radius = 0.1f;
        g.addComponent<engine::RigidBody>();
    };
    engine::Entity* grenade = weapons.ThrowGrenade();
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(weapons.offhandThrowActive);
    EXPECT_EQ(weapons.grenadesLeft, 2);
    weapons.SelectWeapon(3);
    // A plain switch is over within 0.4 seconds, as the test above shows, so an unchanged weapon
    // after 0.45 means the request is waiting for the throw.
    t.run(0.45f);
    EXPECT_EQ(weapons.currentWeapon, 2) << "still throwing";
    t.run(0.5f);
    EXPECT_FALSE(weapons.offhandThrowActive);
    EXPECT_EQ(weapons.currentWeapon, 3);
    EXPECT_LT(grenade->transform().position().z, -3.0f) << "the grenade flew forwards";
    EXPECT_EQ(thrown, 1);
}

TEST(WeaponBehavior, AMagazineEmptiesAndReloadsFromTheSpareRounds) {
    KitScene t;
    auto& gun = t.gun();
    gun.bulletsLeft = 2;
    gun.ammo = 10;
    EXPECT_TRUE(gun.Fire());
    EXPECT_FALSE(gun.Fire()) << "the fire interval has not passed";
    t.run(0.2f);
    EXPECT_TRUE(gun.Fire());
    // Nobody asks for a reload: firing the last round starts it. All ten spare rounds then move
    // into the magazine, leaving 0.
    EXPECT_EQ(gun.bulletsLeft, 0);
    EXPECT_TRUE(gun.reloading());
    t.run(gun.reloadTime + 0.1f);
    EXPECT_FALSE(gun.reloading());
    EXPECT_EQ(gun.bulletsLeft, 10);
    EXPECT_EQ(gun.ammo, 0);
}

}  // namespace
