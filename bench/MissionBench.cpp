#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/bot/MissionAutoPlay.h"
#include "game/core/GameSounds.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"
#include "game/scenes/MissionScene.h"

namespace {

using G = game::GameConstantsLocal;

// The largest level of the aerial campaign, started and confirmed, with every soldier and the
// first gunship wave in the air.
std::unique_ptr<engine::Engine> airstrikeTwenty(bool withBot) {
    auto engine = std::make_unique<engine::Engine>();
    game::addGameSounds(engine->audio());
    G& state = game::missionState(*engine);
    state.SelectedMode = G::Mode::Airstrike;
    state.LevelNo = 20;
    engine->scenes().add("Mission", 5, game::buildMissionScene);
    engine->loadSceneNow("Mission");
    engine->frame(1.0f / 60.0f);
    if (withBot) game::bot::MissionAutoPlay::install(*engine, false);
    game::GamePlay* gp = game::GamePlay::find(*engine);
    gp->OnClickObjectivePanelOk();
    // Fly the wave in from the start so the frame holds the gunships too.
    gp->levelManagerAirstrikeMode->child(19)->child(1)->setActive(true);
    engine->frame(1.0f / 60.0f);
    return engine;
}

void BM_AirstrikeTwentyFrame(benchmark::State& state) {
    auto engine = airstrikeTwenty(false);
    for (auto _ : state) engine->frame(1.0f / 60.0f);
    state.counters["entities"] = static_cast<double>(engine->activeScene().entityCount());
}
BENCHMARK(BM_AirstrikeTwentyFrame)->Unit(benchmark::kMicrosecond);

// How many seconds of the mission one second of wall time plays headless, bot included:
// "simulated/wall" is the ratio.
void BM_AirstrikeTwentyPlayedByTheBot(benchmark::State& state) {
    auto engine = airstrikeTwenty(true);
    long long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) engine->frame(1.0f / 60.0f);
        frames += 60;
    }
    state.counters["simulated/wall"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AirstrikeTwentyPlayedByTheBot)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
