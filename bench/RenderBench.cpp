#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/window/SdlWindow.h"
#include "game/art/ArtLibrary.h"
#include "game/scenes/ArtGalleryScene.h"

namespace {

// The world as the game sets it up (physics, ads, sounds, store), silent and
// with a throw-away store; the benchmark adds the window and the renderer. A mode and level
// start that mission instead of the scene.
std::unique_ptr<app::GameApp> world(const std::string& scene, const std::string& mode = "",
                                    int level = 0) {
    app::AppOptions options;
    options.headless = true;
    options.ads = "none";
    options.dataDir = (std::filesystem::temp_directory_path() / "ridgeline-render-bench").string();
    options.scene = scene;
    options.mode = mode;
    options.level = level;
    auto game = std::make_unique<app::GameApp>(options);
    if (!game->setUp()) return nullptr;
    return game;
}

// What the renderer handed the GPU, summed over the measured frames. On a software renderer
// the vertex work and the draw calls are paid on the CPU, so these counts explain a change in
// draw time without the machine's load in them.
struct DrawnWork {
    double frames = 0, drawCalls = 0, vertices = 0, triangles = 0, shadowDrawCalls = 0,
           shadowVertices = 0, handOvers = 0;
    void add(const engine::RenderStats& s) {
        ++frames;
        handOvers += s.handOvers;
        drawCalls += s.drawCalls;
        vertices += static_cast<double>(s.vertices);
        triangles += static_cast<double>(s.triangles);
        shadowDrawCalls += s.shadowDrawCalls;
        shadowVertices += static_cast<double>(s.shadowVertices);
    }
    void report(benchmark::State& state) const {
        const double n = frames > 0 ? frames : 1;
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["vertices"] = vertices / n;
        state.counters["triangles"] = triangles / n;
        state.counters["shadow_draw_calls"] = shadowDrawCalls / n;
        state.counters["shadow_vertices"] = shadowVertices / n;
        state.counters["batches"] = handOvers / n + 1;
    }
};

// Frames of the game's world at 1280x720 in a real window (under Xvfb when DISPLAY is set,
// else SDL's offscreen driver), split into game logic and drawing. Drawing counts the
// renderer's pass, the wait for the GPU and the swap.
void measureFrames(benchmark::State& state, app::GameApp& game, bool shadows,
                   const std::string& label, int drawsPerHandOver = 8) {
    engine::Engine& eng = game.engine();
    engine::WindowSettings ws;
    ws.vsync = false;
    std::string error;
    auto window = engine::SdlWindow::open(ws, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::GlRenderer renderer(eng, window->isGles());
    renderer.shadows = shadows;
    renderer.drawsPerHandOver = drawsPerHandOver;
    if (!renderer.init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer.setPictureSource(
        [&art = game::art::ArtLibrary::of(eng)](const std::string& n) { return art.picture(n); });
    eng.setRenderer(&renderer);
    const glm::ivec2 size = window->drawableSize();
    eng.screen() = {size.x, size.y};
    auto frame = [&] {
        window->pumpEvents(eng.input(), 1.0f / 60.0f);
        eng.frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 30; ++i) {  // the first frames make the GPU copies of the art
        frame();
        window->swap();
    }
    double logicMs = 0, drawMs = 0;
    DrawnWork work;
    for (auto _ : state) {
        const double start = engine::SdlWindow::now();
        frame();
        const double frameEnd = engine::SdlWindow::now();
        renderer.finish();
        window->swap();
        const double end = engine::SdlWindow::now();
        const double renderMs = eng.profile().lastMs(engine::FrameProfile::Render);
        logicMs += (frameEnd - start) * 1000.0 - renderMs;
        drawMs += renderMs + (end - frameEnd) * 1000.0;
        if (eng.drewLastFrame()) work.add(renderer.stats());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["logic_ms"] = logicMs / n;
    state.counters["draw_ms"] = drawMs / n;
    work.report(state);
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
    state.SetLabel(label + (renderer.shadows ? ", shadows, " : ", no shadows, ") +
                   (drawsPerHandOver > 0 ? "" : "in one piece, ") + window->glVersion());
    eng.setRenderer(nullptr);
}

// RIDGELINE_BENCH_SCENE picks the scene (default: the training range, else the art gallery).
// The argument switches sun shadows on or off.
void BM_WindowedFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* wanted = std::getenv("RIDGELINE_BENCH_SCENE");
    std::string scene = wanted ? wanted : "Range";
    auto game = world(scene);
    if (!game) game = world(scene = game::kArtGalleryName);
    if (!game) {
        state.SkipWithError("the game could not be set up");
        return;
    }
    measureFrames(state, *game, state.range(0) != 0, scene);
}
BENCHMARK(BM_WindowedFrame)
    ->ArgName("shadows")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// A mission on its objective panel, looking at its base: the Day base by sunlight, night
// bases hung with lamps (Night 38: towers and tents; Night 30: a walled compound round a
// hall) drawn with their point lights, and the two largest missions (Day 15, Airstrike 20),
// which are also drawn with the sun's shadows the game now draws by default.
// Arguments: the mode (0 day, 1 night, 2 airstrike), the level and sun shadows (0 or 1).
void BM_MissionFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    static const char* const kModes[] = {"day", "night", "airstrike"};
    const std::string mode = kModes[state.range(0)];
    const int level = static_cast<int>(state.range(1));
    auto game = world("", mode, level);
    if (!game) {
        state.SkipWithError("the game could not be set up");
        return;
    }
    measureFrames(state, *game, state.range(2) != 0, mode + " " + std::to_string(level));
}
BENCHMARK(BM_MissionFrame)
    ->ArgNames({"mode", "level", "shadows"})
    ->Args({0, 5, 0})
    ->Args({1, 38, 0})
    ->Args({1, 30, 0})
    ->Args({0, 15, 0})
    ->Args({0, 15, 1})
    ->Args({2, 20, 0})
    ->Args({2, 20, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The largest mission drawn as the game draws it (handed to the rasteriser every 8 draws, so
// shading overlaps binning) and in one piece at the swap, one after the other in one run: the
// pair says what the overlap gains on this machine at this minute.
// Arguments: sun shadows (0 or 1) and the draws a batch holds (0: the whole frame at the swap).
void BM_AirstrikeTwentyInBatches(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto game = world("", "airstrike", 20);
    if (!game) {
        state.SkipWithError("the game could not be set up");
        return;
    }
    measureFrames(state, *game, state.range(0) != 0, "airstrike 20",
                  static_cast<int>(state.range(1)));
}
BENCHMARK(BM_AirstrikeTwentyInBatches)
    ->ArgNames({"shadows", "batch"})
    ->Args({0, 0})
    ->Args({0, 8})
    ->Args({1, 0})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace
