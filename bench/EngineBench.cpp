/*
 * Times one engine frame of 1/60 s over a scene filled with entities that each carry one small
 * updating component, and reports throughput per entity.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// Does a little work each frame, as a typical game component would.
class Spinner : public engine::Component {
  public:
    float angle = 0.0f;
    void update() override { angle += time().deltaTime * 90.0f; }
};

void BM_FrameWith10kUpdatingEntities(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.scenes().add("Crowd", 0, [count](engine::Scene& s) {
        for (int i = 0; i < count; ++i)
            s.createEntity("e" + std::to_string(i)).addComponent<Spinner>();
    });
    engine.loadSceneNow("Crowd");
    // One frame runs before the timed loop, so first-frame work stays out of the figure.
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWith10kUpdatingEntities)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
