#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "kit/AI.h"
#include "kit/FPSPlayer.h"
#include "kit/KitPrefabs.h"

namespace {

// The kit's player and 30 soldiers that have all noticed him, on open ground
// with some cover: every brain looks, moves and fires each frame.
struct Battle {
    engine::Engine engine;
    kit::PlayerParts player;
    Battle() {
        engine.scenes().add("Battle", 0, [&](engine::Scene& s) {
            engine::Random rnd(3);
            engine::Entity& ground = s.createEntity("Ground");
            ground.transform().setPosition({0, -0.5f, 0});
            ground.addComponent<engine::BoxCollider>().size = {200, 1, 200};
            for (int i = 0; i < 60; ++i) {
                engine::Entity& c = s.createEntity("Cover");
                c.transform().setPosition(
                    {rnd.range(-40.0f, 40.0f), 0.75f, rnd.range(-40.0f, 40.0f)});
                c.addComponent<engine::BoxCollider>().size = {1.5f, 1.5f, 1.5f};
            }
            player = kit::buildPlayer(s, {0, 0, 0}, {{"Rifle"}});
            for (int i = 0; i < 30; ++i) {
                const float a = static_cast<float>(i) * 0.2094f;
                kit::SoldierParts soldier =
                    kit::buildSoldier(s, "Soldier" + std::to_string(i),
                                      {30.0f * std::cos(a), 0, 30.0f * std::sin(a)});
                soldier.brain->huntPlayer = true;
            }
        });
        engine.loadSceneNow("Battle");
        player.player->hitPoints = 1e9f;  // he must outlive the benchmark
        for (int i = 0; i < 10; ++i) engine.frame(0.02f);
    }
};

// One frame of 20 ms: exactly one fixed step (fixed updates, physics, contacts)
// plus the brains' update of that frame.
void BM_FrameOfOneFixedStepWith30Brains(benchmark::State& state) {
    Battle battle;
    for (auto _ : state) battle.engine.frame(0.02f);
    int attacking = 0;
    for (const kit::AI* ai : battle.engine.findObjectsOfType<kit::AI>())
        if (ai->state() != kit::AI::State::Patrol) ++attacking;
    state.counters["huntingOrAttacking"] = attacking;
}
BENCHMARK(BM_FrameOfOneFixedStepWith30Brains);

// The physics part of that step alone: 31 capsules and 30 soldiers' hit zones among cover.
void BM_PhysicsStepWith30Soldiers(benchmark::State& state) {
    Battle battle;
    engine::Physics& world = engine::Physics::of(battle.engine);
    for (auto _ : state) {
        world.step(0.02f);
        world.dispatchContacts();
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_PhysicsStepWith30Soldiers);

}  // namespace
