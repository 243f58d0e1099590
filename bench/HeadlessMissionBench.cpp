#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/GameApp.h"
#include "bench/HeadlessRun.h"
#include "engine/core/Engine.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One run of the mission in a data folder of its own: `play(game, started)` gets it set up,
// with the moment its set-up began. False, with the run marked as failed, when it does not
// set up.
template <typename Play>
bool playMission(benchmark::State& state, const char* mode, int level, Play play) {
    bench::FreshDataDir dir("ridgeline-bench-headless");
    const auto started = Clock::now();
    app::GameApp game(bench::headlessMission(mode, level, dir.path));
    if (!game.setUp()) {
        state.SkipWithError("the mission did not set up");
        return false;
    }
    play(game, started);
    return true;
}

// A whole run of 700 s of game time, as the command plays it: "x real time" is game
// seconds per wall second, "won" whether the bot won it.
void BM_HeadlessMissionSevenHundredSeconds(benchmark::State& state, const char* mode, int level) {
    constexpr double kGameSeconds = 700.0;
    double wall = 0.0;
    bool won = true;
    for (auto _ : state) {
        const bool ran = playMission(state, mode, level, [&](app::GameApp& game, auto started) {
            while (game.engine().time().unscaledTime + 1e-7 < kGameSeconds) game.step();
            wall += seconds(Clock::now() - started);
            won = won && game.engine().outcome() == engine::Outcome::Won;
        });
        if (!ran) return;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["x real time"] = kGameSeconds * runs / wall;
    state.counters["wall s"] = wall / runs;
    state.counters["won"] = won ? 1.0 : 0.0;
}
BENCHMARK_CAPTURE(BM_HeadlessMissionSevenHundredSeconds, Airstrike20, "airstrike", 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_HeadlessMissionSevenHundredSeconds, Day15, "day", 15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Logic and physics of one frame while the fight is on (from the first frame to the win):
// the mean, and the worst frame.
void BM_MissionFrameWhileFighting(benchmark::State& state, const char* mode, int level) {
    double total = 0.0, worst = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        const bool ran = playMission(state, mode, level, [&](app::GameApp& game, auto) {
            while (game.engine().outcome() == engine::Outcome::None &&
                   game.engine().time().unscaledTime < 700.0) {
                const auto start = Clock::now();
                game.step();
                const double ms = seconds(Clock::now() - start) * 1e3;
                total += ms;
                worst = std::max(worst, ms);
                ++frames;
            }
        });
        if (!ran) return;
    }
    state.counters["frame ms"] = total / static_cast<double>(frames);
    state.counters["worst ms"] = worst;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_MissionFrameWhileFighting, Airstrike20, "airstrike", 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_MissionFrameWhileFighting, Day15, "day", 15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// From nothing to the mission's first frame done, headless.
void BM_HeadlessMissionFirstFrame(benchmark::State& state, const char* mode, int level) {
    double wall = 0.0;
    for (auto _ : state) {
        const bool ran = playMission(state, mode, level, [&](app::GameApp& game, auto started) {
            game.step();
            wall += seconds(Clock::now() - started);
        });
        if (!ran) return;
    }
    state.counters["first frame s"] = wall / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_HeadlessMissionFirstFrame, Airstrike20, "airstrike", 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_HeadlessMissionFirstFrame, Day15, "day", 15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
