/*
 * Times physics queries and whole physics steps against one crowded scene. Each benchmark builds
 * its own Yard before its timed loop, so the cost of building stays out of the result. The fixed
 * random seed gives every Yard the same layout, which keeps the figures comparable between
 * benchmarks and runs.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

// A yard of ~500 static boxes (walls, crates, rocks) scattered over 100 x 100 m,
// with 30 kinematic capsules standing among them.
struct Yard {
    engine::Engine engine;
    Yard() {
        engine::Random rnd(7);
        // The builder holds rnd by reference and rnd ends with this constructor, so the scene must
        // be built by the loadSceneNow call below, not later. An extra draw from rnd shifts
        // everything placed after it.
        engine.scenes().add("Yard", 0, [&](engine::Scene& s) {
            engine::Entity& ground = s.createEntity("Ground");
            ground.transform().setPosition({0, -0.5f, 0});
            ground.addComponent<engine::BoxCollider>().size = {120, 1, 120};
            for (int i = 0; i < 500; ++i) {
                engine::Entity& e = s.createEntity("Box");
                // Braces evaluate left to right, so x, y and z take their random numbers in a
                // fixed order; plain call arguments would not promise that.
                e.transform().setPosition(
                    {rnd.range(-50.0f, 50.0f), rnd.range(0.0f, 3.0f), rnd.range(-50.0f, 50.0f)});
                e.transform().setEulerAngles({0, rnd.range(0.0f, 90.0f), 0});
                e.addComponent<engine::BoxCollider>().size = {
                    rnd.range(0.5f, 3.0f), rnd.range(0.5f, 3.0f), rnd.range(0.5f, 3.0f)};
            }
            for (int i = 0; i < 30; ++i) {
                engine::Entity& e = s.createEntity("Capsule");
                e.transform().setPosition(
                    {rnd.range(-40.0f, 40.0f), 1.0f, rnd.range(-40.0f, 40.0f)});
                e.addComponent<engine::CapsuleCollider>();
                e.addComponent<engine::RigidBody>().setKinematic(true);
            }
        });
        engine.loadSceneNow("Yard");
        // Runs one frame ahead of the timed loop, so first-frame work is not measured.
        engine.frame(0.02f);
    }
    engine::Physics& world() { return engine::Physics::of(engine); }
};

void BM_RaycastAllAcrossTheYard(benchmark::State& state) {
    Yard yard;
    const float length = static_cast<float>(state.range(0));
    std::vector<engine::RaycastHit> hits;
    size_t total = 0;
    for (auto _ : state) {
        total += yard.world().raycastAll({{-30, 1.2f, -30}, {1, 0, 0.8f}}, length, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    // Averages the hits per cast: 600 hits over 200 casts report 3.
    state.counters["hits"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllAcrossTheYard)->Arg(10)->Arg(60);

void BM_RaycastNearestAcrossTheYard(benchmark::State& state) {
    Yard yard;
    engine::RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            yard.world().raycast({{-30, 1.2f, -30}, {1, 0, 0.8f}}, hit, 60.0f));
}
BENCHMARK(BM_RaycastNearestAcrossTheYard);

void BM_SphereCastAcrossTheYard(benchmark::State& state) {
    Yard yard;
    engine::RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            yard.world().sphereCast({{-30, 1.2f, -30}, {1, 0, 0.8f}}, 0.3f, hit, 20.0f));
}
BENCHMARK(BM_SphereCastAcrossTheYard);

// Steps the world directly instead of through engine.frame, which keeps the rest of the frame out
// of the figure.
void BM_PhysicsStepOfTheYard(benchmark::State& state) {
    Yard yard;
    for (auto _ : state) {
        yard.world().step(0.02f);
        yard.world().dispatchContacts();
    }
}
BENCHMARK(BM_PhysicsStepOfTheYard);

}  // namespace
