/*
 * Fires the fixture's rifle at soldiers and follows the damage from ray to hit zone to the
 * character's shared hit points, then on to death. The zones scale the damage, callbacks let the
 * game count head shots or take over a hit, and a death is reported through onDeath only when a
 * rag doll takes over the body. Shots go through shootAt, which turns the view and runs a frame
 * before firing, so targets are aimed at where they stand at that call.
 */
#include <gtest/gtest.h>

#include <set>

#include "KitSceneFixture.h"
#include "kit/HitZone.h"
#include "kit/KitLayers.h"

namespace {

using namespace kit_test;

TEST(PlayerShots, ARayThroughTwoSoldiersReturnsTheHitZonesOfBoth) {
    kit::SoldierParts front, back;
    KitScene t([&](engine::Scene& s) {
        front = kit::buildSoldier(s, "Front", {0, 0, -10});
        back = kit::buildSoldier(s, "Back", {0, 0, -14});
    });
    const glm::vec3 eye = t.player.camera->transform().position();
    const glm::vec3 chest = front.chest->transform().position();
    const glm::vec3 dir = glm::normalize(glm::vec3(0, chest.y - eye.y, chest.z - eye.z));
    // The mask limits the ray to hit zones, so the ground and other colliders can't appear in the
    // result.
    auto hits = engine::Physics::of(t.engine).raycastAll({eye, dir}, 30.0f,
                                                         engine::layerBit(kit::layers::kHitZone));
    std::set<engine::Entity*> roots;
    // One soldier may be hit in several zones; collecting the root entities in a set counts him
    // once.
    for (const auto& h : hits) roots.insert(&h.transform()->root().entity());
    EXPECT_EQ(roots, (std::set<engine::Entity*>{front.root, back.root}));

    // The player's bullet stops in the nearer one.
    ASSERT_TRUE(t.shootAt(chest));
    EXPECT_LT(front.damage->hitPoints, 100.0f);
    EXPECT_EQ(back.damage->hitPoints, 100.0f);
}

TEST(PlayerShots, EachHitZoneScalesTheWeaponsDamage) {
    struct Case {
        const char* zone;
        float expectedLoss;
        bool headShotHook;
    };
    // The chest takes the rifle's plain 25, the head four times as much, 100, and the legs 0.6 of
    // it, 15.
    for (const Case c : {Case{"head", 25.0f * 4, true}, Case{"chest", 25.0f, false},
                         Case{"legs", 25.0f * 0.6f, false}}) {
        kit::SoldierParts soldier;
        KitScene t([&](engine::Scene& s) { soldier = kit::buildSoldier(s, "Target", {0, 0, -8}); });
        // A head shot costs 100, which would kill a soldier with the usual 100 points; with 1000
        // the loss is measured on a living one.
        soldier.damage->hitPoints = 1000.0f;
        int headShots = 0;
        t.gun().onHeadShot = [&](kit::WeaponBehavior&, kit::HitZone&) { ++headShots; };
        kit::HitZone* zone = std::string(c.zone) == "head"    ? soldier.head
                             : std::string(c.zone) == "chest" ? soldier.chest
                                                              : soldier.legs;
        ASSERT_TRUE(t.shootAt(zone->transform().position())) << c.zone;
        EXPECT_FLOAT_EQ(1000.0f - soldier.damage->hitPoints, c.expectedLoss) << c.zone;
        EXPECT_EQ(headShots, c.headShotHook ? 1 : 0) << c.zone;
        EXPECT_TRUE(t.player.player->hitMarkerVisible()) << c.zone;
    }
}

TEST(PlayerShots, TheGameMayTakeOverAShotOnALivingCharacter) {
    kit::SoldierParts soldier;
    KitScene t([&](engine::Scene& s) { soldier = kit::buildSoldier(s, "Target", {0, 0, -8}); });
    soldier.damage->hitPoints = 1000.0f;
    int asked = 0;
    bool head = false;
    t.gun().onLivingCharacterHit = [&](kit::LivingHit& hit) {
        ++asked;
        head = hit.head;
        // Returning true claims the hit, and the weapon then leaves the hit points alone.
        return true;
    };
    // Without the slow-motion setting the game is not asked.
    ASSERT_TRUE(t.shootAt(soldier.head->transform().position()));
    EXPECT_EQ(asked, 0);
    EXPECT_LT(soldier.damage->hitPoints, 1000.0f);
    const float before = soldier.damage->hitPoints;
    t.gun().enableSlowMotionEffect = true;
    // Lets the fire interval of the first shot pass, or the next Fire would return false.
    t.run(0.3f);
    ASSERT_TRUE(t.shootAt(soldier.head->transform().position()));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(head);
    EXPECT_EQ(soldier.damage->hitPoints, before) << "the game applies the damage itself";
}

TEST(CharacterDeath, ACharacterDiesOnceReportsOnceAndFallsAsARagDoll) {
    kit::SoldierParts soldier;
    KitScene t([&](engine::Scene& s) { soldier = kit::buildSoldier(s, "Target", {0, 0, -8}); });
    int reports = 0;
    soldier.damage->onDeath = [&](kit::CharacterDamage&) { ++reports; };
    const float chestHeight = soldier.chest->transform().position().y;
    // With 100 points, the first hit leaves 20, the second kills and the third strikes the body,
    // which must not report again.
    for (int i = 0; i < 3; ++i)
        soldier.chest->ApplyDamage(80.0f, {0, 0, -1}, {0, 1, 0}, nullptr, true, false);
    EXPECT_TRUE(soldier.damage->dead());
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(soldier.brain->enabled());
    // The head was never hit, yet it is no longer alive, because the zones follow the state of the
    // one character they belong to.
    EXPECT_FALSE(soldier.head->alive());
    t.run(2.0f);
    EXPECT_LT(soldier.chest->transform().position().y, chestHeight - 0.5f) << "the body fell";
    EXPECT_EQ(reports, 1);
}

TEST(CharacterDeath, ACharacterWithoutRagDollPartsDiesWithoutAReport) {
    kit::CharacterDamage* damage = nullptr;
    KitScene t([&](engine::Scene& s) {
        engine::Entity& dummy = s.createEntity("Dummy");
        damage = &dummy.addComponent<kit::CharacterDamage>();
    });
    int reports = 0;
    damage->onDeath = [&](kit::CharacterDamage&) { ++reports; };
    damage->ApplyDamage(500.0f, {}, {}, nullptr, true, false, nullptr, 0.0f);
    EXPECT_TRUE(damage->dead());
    // Without parts to fall, the character is still marked dead, but the callback stays silent and
    // a log line carrying the entity's name is the only notice. Code that counts deaths through
    // onDeath will not see this one.
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(t.engine.log().contains("Dummy died without a rag doll"));
}

}  // namespace
