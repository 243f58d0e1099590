#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/FPSWalker.h"
#include "kit/KitLayers.h"
#include "kit/LeanColliderDamage.h"
#include "kit/ShotEffects.h"

namespace game::testing {

// The shot effects on the player's weapon object, counting what they are asked for.
class CountingEffects : public engine::Component, public kit::ShotEffects {
  public:
    int impacts = 0;
    int tracers = 0;
    bool ImpactEffects(engine::Collider*, glm::vec3, bool, bool, glm::vec3) override {
        ++impacts;
        return true;
    }
    void BulletMarks(const engine::RaycastHit&, bool) override {}
    void BulletTracers(glm::vec3, glm::vec3, float, float, bool) override { ++tracers; }
    void ExplosionEffect(glm::vec3) override {}
};

// A player (body on the player layer) with camera, walker and counted shot effects, the
// mission controller for the direction arrow, and whatever shooter a test places.
class EnemyFireTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    GameConstantsLocal& state = missionState(engine);
    kit::FPSPlayer* player = nullptr;
    kit::FPSWalker* walker = nullptr;
    CountingEffects* effects = nullptr;
    GamePlay* gp = nullptr;
    std::vector<float> hits;

    void SetUp() override {
        engine.scenes().add("Range", 0, [this](engine::Scene& s) { build(s); });
        ASSERT_TRUE(engine.loadSceneNow("Range"));
        engine.frame(1.0f / 60);
        // The controller froze the game for its objective panel; this range has none.
        engine.time().timeScale = 1.0f;
        gp->isEnd = false;
        // An enemy still to kill: the mission runs instead of being won at its first check.
        state.enemiesToBeKilled = 1;
        state.ApplyDamage = true;
        player->onDamaged = [this](float d, engine::Transform*) { hits.push_back(d); };
    }

    virtual void build(engine::Scene& s) {
        engine::Physics::of(engine);
        engine::Entity& p = s.createEntity("Player");
        p.setTag("Player");
        p.setLayer(kit::layers::kPlayer);
        auto& body = p.addComponent<engine::BoxCollider>();
        body.size = {0.8f, 2.0f, 0.8f};
        body.center = {0.0f, 1.0f, 0.0f};
        walker = &p.addComponent<kit::FPSWalker>();
        player = &p.addComponent<kit::FPSPlayer>();
        player->hitPoints = 1e9f;
        engine::Entity& cam = s.createEntity("MainCamera", &p);
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>();
        cam.addComponent<kit::CameraControl>().playerObj = &p;
        engine::Entity& weapons = s.createEntity("Weapons", &cam);
        effects = &weapons.addComponent<CountingEffects>();
        player->weaponObj = &weapons;
        gp = &s.createEntity("GamePlay").addComponent<GamePlay>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
};

}  // namespace game::testing
