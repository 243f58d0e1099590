/*
 * Calls the weapon effects directly, without firing a shot, and reads the results from their
 * public fields, the particle systems, the object pool and the soldiers. The table-driven tests
 * build a new scene for each case, so a sound, mark or alert left by one case cannot decide the
 * next. Impacts choose particles, sound and volume and may alert enemies, while marks, tracers and
 * explosions are tested through their own calls.
 */
#include <gtest/gtest.h>

#include "WeaponEffectsFixture.h"
#include "engine/physics/Collider.h"
#include "kit/FPSWalker.h"
#include "kit/KitPrefabs.h"

namespace {

using namespace weapons_test;

TEST(WeaponEffects, ImpactVolumeFollowsTheWeaponAndTheShooter) {
    struct Case {
        const char* what;
        int pellets;
        bool semiAuto, melee, npc;
        float volume;
    };
    // An enemy shot stays at full volume although the held gun fires 2 pellets, so the shooter
    // counts before the pellets do. The knife differs from the automatic rifle only in the melee
    // flag, which lifts 0.8 to 1.
    for (const Case c : {Case{"shotgun pellet", 2, false, false, false, 0.2f},
                         Case{"semi-automatic rifle", 1, true, false, false, 1.0f},
                         Case{"automatic rifle", 1, false, false, false, 0.8f},
                         Case{"enemy shot", 2, false, false, true, 1.0f},
                         Case{"knife", 1, false, true, false, 1.0f}}) {
        EffectsScene t;
        auto& w = t.current();
        w.projectileCount = c.pellets;
        w.semiAuto = c.semiAuto;
        w.meleeActive = c.melee;
        auto* col = t.ground->getComponent<engine::Collider>();
        EXPECT_TRUE(t.fx->ImpactEffects(col, {0, 0, -3}, c.npc, c.melee, {0, 1, 0}));
        EXPECT_FLOAT_EQ(t.fx->hitVolumeAmt, c.volume) << c.what;
    }
}

TEST(WeaponEffects, TheSurfaceTagPicksTheEffectAndItsSounds) {
    struct Case {
        const char* tag;
        const char* effect;
        bool rotates;
    };
    // Tags are compared with their case: lower-case "wood" matches no surface and falls back to
    // the metal effect, without rotation and with the default sounds. A real "Metal" tag uses the
    // same effect but does rotate it.
    for (const Case c : {Case{"Wood", "woodImpact", true}, Case{"Stone", "stoneImpact", true},
                         Case{"Metal", "metalImpact", true}, Case{"Dirt", "dirtImpact", true},
                         Case{"Flesh", "fleshImpact", false}, Case{"Glass", "glassImpact", false},
                         Case{"Water", "waterImpact", false}, Case{"wood", "metalImpact", false}}) {
        EffectsScene t;
        auto knock = engine::synth::noiseBurst("knock", 0.1f, 0.5f, 0.5f, 1);
        // Only the default list gets a clip, so finding it in hitSound shows that the default list
        // was the one used.
        t.fx->defaultImpactSounds = {knock};
        engine::Entity& s = t.surface(c.tag);
        t.fx->ImpactEffects(s.getComponent<engine::Collider>(), {0, 1, -4.5f}, true, false,
                            {0, 0, 1});
        ASSERT_NE(t.fx->impactObj, nullptr);
        EXPECT_EQ(t.fx->impactObj->name(), c.effect) << c.tag;
        EXPECT_EQ(t.fx->rotateParticle, c.rotates) << c.tag;
        EXPECT_EQ(t.fx->impactObj->transform().position(), glm::vec3(0, 1, -4.5f));
        auto* ps = t.fx->impactObj->child(0)->getComponent<engine::ParticleSystem>();
        // The scene is new, so the count comes from this one impact.
        EXPECT_EQ(ps->particleCount(), 3) << "its emission rate in particles";
        const bool defaultList = std::string(c.tag) == "Dirt" || std::string(c.tag) == "wood";
        // Lists left empty keep the last clip, which here is none.
        EXPECT_EQ(t.fx->hitSound, defaultList ? knock : nullptr) << c.tag;
    }
}

TEST(WeaponEffects, RotatedChipsFlyAlongTheNormalAtOneOfTwoSpeedBands) {
    EffectsScene t;
    engine::Entity& wall = t.surface("Wood");
    // Taken before the first shot, so a buffer that grows later would show up as a changed
    // address.
    const auto* buffer = t.fx->activeParticles.data();
    const glm::vec3 normal{0, 0, 1};
    // The speed varies from chip to chip, so twenty shots give both bands a chance to appear.
    for (int shot = 0; shot < 20; ++shot) {
        t.fx->ImpactEffects(wall.getComponent<engine::Collider>(), {0, 1, -4.5f}, true, false,
                            normal);
        const auto& parts =
            t.fx->impactObj->child(0)->getComponent<engine::ParticleSystem>()->particles();
        // No frame runs between shots, so old particles pile up; the last three are the ones this
        // shot added.
        for (size_t i = parts.size() - 3; i < parts.size(); ++i) {
            const glm::vec3 v = parts[i].velocity;
            const float s = glm::length(v);
            EXPECT_NEAR(glm::dot(v / s, normal), 1.0f, 1e-4f);
            // With a start speed of 4, the slow band runs from 0.4 to 4 and the fast one from 5 to
            // 7. Nothing may fall between 4 and 5.
            const bool slow = s >= 0.1f * 4.0f - 1e-4f && s <= 4.0f + 1e-4f;
            const bool fast = s >= 1.25f * 4.0f - 1e-4f && s <= 1.75f * 4.0f + 1e-4f;
            EXPECT_TRUE(slow || fast) << s;
        }
    }
    EXPECT_EQ(t.fx->activeParticles.data(), buffer) << "the 256-record buffer is never reallocated";
    EXPECT_EQ(t.fx->activeParticles.size(), 256u);
}

TEST(WeaponEffects, MarkListsByTagAndWeapon) {
    struct Case {
        const char* tag;
        bool melee;
        // A pointer to member, because the effects object it is applied to is created anew inside
        // the loop.
        std::vector<int> game::WeaponEffects::*list;
    };
    using W = game::WeaponEffects;
    // Stone has no melee list and borrows the one for dirt, and a knife on glass uses the ordinary
    // glass list. An unknown tag such as "Sand" falls back to the dirt lists, melee or not.
    for (const Case c :
         {Case{"Stone", true, &W::dirtMarksMeleeID}, Case{"Stone", false, &W::stoneMarksID},
          Case{"Glass", true, &W::glassMarksID}, Case{"Metal", true, &W::metalMarksMeleeID},
          Case{"Wood", false, &W::woodMarksID}, Case{"Sand", false, &W::dirtMarksID},
          Case{"Sand", true, &W::dirtMarksMeleeID}}) {
        EffectsScene t;
        engine::Entity& s = t.surface(c.tag);
        engine::RaycastHit hit;
        hit.collider = s.getComponent<engine::Collider>();
        hit.point = {0, 1, -4.5f};
        hit.normal = {0, 0, 1};
        t.fx->BulletMarks(hit, c.melee);
        const int expected = (t.fx->*c.list).front();
        EXPECT_EQ(t.fx->markObjID, expected) << c.tag << c.melee;
        EXPECT_EQ(t.pool->copies(expected), 1) << c.tag << c.melee;
    }
}

TEST(WeaponEffects, NoMarkOnCharactersOrBareSurfaces) {
    struct Case {
        const char* tag;
        int layer;
    };
    // Dirt normally takes a mark, so in the first two cases it is the layer, 9 or 13, that
    // prevents it. The rest use layer 0 and are refused by their tag.
    for (const Case c : {Case{"Dirt", 9}, Case{"Dirt", 13}, Case{"NoHitMark", 0}, Case{"PickUp", 0},
                         Case{"Flesh", 0}, Case{"Usable", 0}, Case{"Water", 0}}) {
        EffectsScene t;
        engine::Entity& s = t.surface(c.tag, c.layer);
        engine::RaycastHit hit;
        hit.collider = s.getComponent<engine::Collider>();
        hit.point = {0, 1, -4.5f};
        t.fx->BulletMarks(hit, false);
        // Looks at every template, since a mark taken from an unexpected list would be just as
        // wrong.
        for (int i = 0; i < t.pool->templateCount(); ++i)
            EXPECT_EQ(t.pool->copies(i), 0) << c.tag << " " << c.layer;
    }
}

TEST(WeaponEffects, AMarkOnAScaledSurfaceKeepsItsOwnSize) {
    EffectsScene t;
    engine::Entity& big = t.surface("Metal");
    big.transform().setLocalScale({2, 2, 2});
    engine::RaycastHit hit;
    hit.collider = big.getComponent<engine::Collider>();
    // Doubling the scale moves the front face from z = -4.5 to -4.
    hit.point = {0, 1, -4};
    hit.normal = {0, 0, 1};
    t.fx->BulletMarks(hit, true);
    // The holder becomes a child of the surface, so it inherits the scale of 2 and has to cancel
    // it with 0.5. The mark's own 0.2 then comes out as 2 x 0.5 x 0.2 = 0.2.
    ASSERT_EQ(big.childCount(), 1u);
    engine::Entity& holder = *big.child(0);
    EXPECT_EQ(holder.transform().localScale(), glm::vec3(0.5f));
    engine::Entity& mark = *holder.child(0);
    EXPECT_NEAR(mark.transform().lossyScale().x, 0.2f, 1e-5f);
    EXPECT_NEAR(glm::dot(mark.transform().up(), hit.normal), 1.0f, 1e-4f)
        << "it faces out of the surface";
    // The holder is lifted 0.025 along the normal, which keeps the mark from lying in the same
    // plane as the surface.
    EXPECT_NEAR(glm::distance(holder.transform().position(), hit.point + hit.normal * 0.025f), 0.0f,
                1e-4f);
}

TEST(WeaponEffects, ALoudRifleShotAlertsEnemiesWithinTwentyUnitsOfWhereItLands) {
    struct Case {
        float distance;
        int entry;
        bool silent;
        bool alerted;
    };
    // The limit is strict: 19 units alerts and exactly 20 does not. The last two cases stay in
    // range but fail on the silent shot and on the inventory entry.
    for (const Case c : {Case{19, 7, false, true}, Case{20, 7, false, false},
                         Case{19, 7, true, false}, Case{19, 6, false, false}}) {
        // Declared before the scene, whose constructor runs the callback that fills it.
        kit::SoldierParts soldier;
        EffectsScene t([&](engine::Scene& s) {
            // The shot lands at (0, 0, -40), so the soldier's x is his distance from the impact.
            // The player at the origin is over 40 units away, which rules out measuring from him.
            soldier = kit::buildSoldier(s, "Enemy", {c.distance, 0, -40});
            soldier.root->transform().setEulerAngles({0, -90, 0});
        });
        t.player.weapons->currentWeapon = c.entry;
        t.current().silentShots = c.silent;
        t.fx->ImpactEffects(t.ground->getComponent<engine::Collider>(), {0, 0, -40}, false, false,
                            {0, 1, 0});
        EXPECT_EQ(soldier.brain->playerAttacked, c.alerted) << c.distance << " " << c.entry;
        EXPECT_EQ(soldier.brain->listenRange == 1000.0f, c.alerted);
        EXPECT_EQ(soldier.brain->attackRange == 1000.0f, c.alerted);
        EXPECT_NE(soldier.brain->shootRange, 1000.0f) << "shooting comes after a delay";
        // Attack and listening range change at once, but the shooting range follows later; 1.25 s
        // is enough to get past that delay.
        t.run(1.25f);
        EXPECT_EQ(soldier.brain->shootRange == 1000.0f, c.alerted);
    }
}

TEST(WeaponEffects, UnderWaterTracersBecomeBubblesBehindTheMuzzle) {
    EffectsScene t;
    t.player.walker->holdingBreath = true;
    // The shot flies along -z, so 0.5 behind the muzzle at z = 3 is 3.5, where the bubbles appear.
    // Above water the offset of 1 goes forward instead, to z = 2.
    t.fx->BulletTracers({0, 0, -1}, {1, 2, 3}, 1.0f, 0.5f, true);
    EXPECT_EQ(t.fx->bubbleParticles->transform().position(), glm::vec3(1, 2, 3.5f));
    EXPECT_EQ(t.fx->bubbleParticles->particleCount(), 1);
    EXPECT_EQ(t.fx->playerTracerParticles->particleCount(), 0);
    t.player.walker->holdingBreath = false;
    t.fx->BulletTracers({0, 0, -1}, {1, 2, 3}, 1.0f, 0.5f, true);
    EXPECT_EQ(t.fx->tracerParticles, t.fx->playerTracerParticles);
    EXPECT_EQ(t.fx->playerTracerParticles->transform().position(), glm::vec3(1, 2, 2));
    // One particle flying at the tracer's start speed of 200 along the shot.
    EXPECT_EQ(t.fx->playerTracerParticles->particles().back().velocity, glm::vec3(0, 0, -200));
    t.fx->BulletTracers({0, 0, -1}, {1, 2, 3}, -3.0f, 0.0f, false);
    EXPECT_EQ(t.fx->tracerParticles, t.fx->npcTracerParticles);
}

TEST(WeaponEffects, ExplosionsEmitFromEveryChildOfTheExplosionObject) {
    EffectsScene t;
    t.fx->ExplosionEffect({5, 0, 5});
    EXPECT_EQ(t.fx->explosionObj, t.fx->explosion);
    EXPECT_EQ(t.fx->explosion->transform().position(), glm::vec3(5, 0, 5));
    // Both parts must emit their full 10, not just the first child.
    for (size_t i = 0; i < t.fx->explosion->childCount(); ++i)
        EXPECT_EQ(
            t.fx->explosion->child(i)->getComponent<engine::ParticleSystem>()->particleCount(), 10);
}

}  // namespace
