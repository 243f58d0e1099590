/*
 * Builds and loads a whole scene in which weapon effects can be called directly. The constructor
 * registers the scene, loads it, lets it run for 0.1 s and then registers the mark templates. That
 * order is needed because loading fills in the pointers that the registration uses. Tests then
 * adjust the current weapon, spawn surfaces, call the effects and advance time with run().
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponEffects.h"
#include "kit/AI.h"
#include "kit/DecalFader.h"
#include "kit/KitPrefabs.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace weapons_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The kit's player holding inventory entry 7 (the sixth gun), the weapon
// effects on his weapon object with one effect object per surface, an object
// pool with one mark template per list, and a ground to shoot at.
struct EffectsScene {
    engine::Engine engine;
    kit::PlayerParts player;
    game::WeaponEffects* fx = nullptr;
    kit::ObjectPool* pool = nullptr;
    engine::Entity* ground = nullptr;
    // Runs at the end of build(), so it can already use the player, the effects and the pool.
    std::function<void(engine::Scene&)> extra;

    explicit EffectsScene(std::function<void(engine::Scene&)> more = {}) : extra(std::move(more)) {
        // The callback keeps `this`, so the fixture must stay where it was constructed and not be
        // copied or moved.
        engine.scenes().add("Effects", 0, [this](engine::Scene& s) { build(s); });
        engine.loadSceneNow("Effects");
        run(0.1f);
        registerMarks();
    }

    // The root has no particles of its own; its two child parts carry them. The rate doubles as
    // the number of particles an impact emits, and the speed of 4 is the base of the speed bands
    // checked in the tests.
    static engine::Entity& effectObject(engine::Scene& s, const std::string& name, float rate) {
        engine::Entity& root = s.createEntity(name);
        for (int i = 0; i < 2; ++i) {
            auto& ps = s.createEntity(name + "Part", &root).addComponent<engine::ParticleSystem>();
            ps.emissionRate = rate;
            ps.startSpeed = 4.0f;
            ps.startLifetime = 5.0f;
        }
        return root;
    }

    void build(engine::Scene& s) {
        ground = &s.createEntity("Ground");
        // The box is 1 high and centred at -0.5, so the surface to stand on and shoot at is y = 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->setTag("Dirt");
        ground->addComponent<engine::BoxCollider>().size = {200, 1, 200};
        std::vector<kit::GunStats> guns;
        // Makes Gun0 to Gun5. Entry 7 is Gun5, so inventory entries run two ahead of the index
        // used here.
        for (int i = 0; i < 6; ++i) guns.push_back({"Gun" + std::to_string(i)});
        player = kit::buildPlayer(s, {0, 0, 0}, guns, 7);
        fx = &player.weaponObj->addComponent<game::WeaponEffects>();
        fx->dirtImpact = &effectObject(s, "dirtImpact", 3);
        fx->metalImpact = &effectObject(s, "metalImpact", 3);
        fx->woodImpact = &effectObject(s, "woodImpact", 3);
        fx->waterImpact = &effectObject(s, "waterImpact", 3);
        fx->glassImpact = &effectObject(s, "glassImpact", 3);
        fx->fleshImpact = &effectObject(s, "fleshImpact", 3);
        fx->stoneImpact = &effectObject(s, "stoneImpact", 3);
        fx->explosion = &effectObject(s, "explosion", 10);
        auto tracer = [&](const char* name) {
            // With a rate of 1, each shot adds a single particle, which the tests count.
            auto& ps = s.createEntity(name).addComponent<engine::ParticleSystem>();
            ps.emissionRate = 1;
            ps.startSpeed = 200;
            return &ps;
        };
        fx->playerTracerParticles = tracer("playerTracer");
        fx->npcTracerParticles = tracer("npcTracer");
        fx->bubbleParticles = tracer("bubbles");
        pool = &s.createEntity("ObjectPool").addComponent<kit::ObjectPool>();
        if (extra) extra(s);
    }

    // Mark templates: a holder whose first child is the mark with its fader.
    void registerMarks() {
        // The mark lies flat in its x-z plane, so its up axis is the one that must point out of
        // the surface. The fader gets both transforms here because holder and mark are separate
        // objects.
        auto mark = [](engine::Entity& holder) {
            engine::Entity& m = holder.scene().createEntity("mark", &holder);
            m.transform().setLocalScale({0.2f, 1.0f, 0.2f});
            auto& f = m.addComponent<kit::DecalFader>();
            f.parentObjTransform = &holder.transform();
            f.myTransform = &m.transform();
        };
        // Each list gets exactly one ID, so whichever entry is picked, a test knows which template
        // to expect.
        auto one = [&](std::vector<int>& list) { list = {pool->registerObject("mark", mark, 4)}; };
        one(fx->dirtMarksID);
        one(fx->metalMarksID);
        one(fx->woodMarksID);
        one(fx->glassMarksID);
        one(fx->stoneMarksID);
        one(fx->dirtMarksMeleeID);
        one(fx->metalMarksMeleeID);
        one(fx->woodMarksMeleeID);
    }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives 6 and 1.25 s gives 75. Plain
        // truncation could lose a frame to float error.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // Dereferences without a check, so a weapon must be in hand.
    kit::WeaponBehavior& current() { return *player.weapons->CurrentWeaponBehaviorComponent; }
    // A surface of a given tag and layer to hit.
    engine::Entity& surface(const std::string& tag, int layer = 0, glm::vec3 at = {0, 1, -5}) {
        // The default place puts the face that the tests hit at z = -4.5, half a unit in front of
        // the centre.
        return engine.activeScene().spawn("Surface", [&](engine::Entity& e) {
            e.setTag(tag);
            e.setLayer(layer);
            e.transform().setPosition(at);
            e.addComponent<engine::BoxCollider>();
        });
    }
};

}  // namespace weapons_test
