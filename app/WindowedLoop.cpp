#include "app/WindowedLoop.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>

#include "app/GameApp.h"
#include "app/LargeBlocks.h"
#include "app/RunLog.h"
#include "app/ScreenshotFile.h"
#include "app/Version.h"
#include "engine/audio/DeferredAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/gl/FontShelf.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/StillScreenPainter.h"
#include "engine/platform/FreedHeap.h"
#include "engine/platform/LaunchClock.h"
#include "engine/platform/UserDirs.h"
#include "engine/render/Camera.h"
#include "engine/window/GlDriverWarmup.h"
#include "engine/window/SdlWindow.h"
#include "game/art/AppIcon.h"
#include "game/art/ArtLibrary.h"
#include "game/settings/SettingsService.h"

namespace app {

namespace {

// Smoothed wall-clock costs for the F3 overlay.
struct FrameTimes {
    double frameMs = 0, logicMs = 0, drawMs = 0, swapMs = 0;
    void add(double& slot, double ms) { slot += (ms - slot) * 0.05; }
};

// The renderer's counts summed over the run, for the closing log line's per-frame averages.
struct RenderTotals {
    long long frames = 0, drawCalls = 0, vertices = 0, triangles = 0, shadowVertices = 0,
              handOvers = 0;
    void add(const engine::RenderStats& s) {
        ++frames;
        handOvers += s.handOvers;
        drawCalls += s.drawCalls;
        vertices += s.vertices;
        triangles += s.triangles;
        shadowVertices += s.shadowVertices;
    }
    long long perFrame(long long total) const { return frames > 0 ? total / frames : 0; }
};

std::vector<std::string> overlayText(const FrameTimes& t, const engine::RenderStats& s,
                                     const engine::SdlWindow& w, engine::Engine& e) {
    return {fmt::format("frame {:.2f} ms  ({:.0f} fps)", t.frameMs,
                        t.frameMs > 0 ? 1000.0 / t.frameMs : 0.0),
            fmt::format("logic {:.2f} ms  draw {:.2f} ms  swap {:.2f} ms", t.logicMs, t.drawMs,
                        t.swapMs),
            fmt::format("draw calls {}  meshes {} (culled {})  particles {}", s.drawCalls,
                        s.meshesDrawn, s.meshesCulled, s.particles),
            fmt::format("vertices {}  triangles {}  coarse {}", s.vertices, s.triangles,
                        s.coarseMeshes),
            fmt::format("sun's pass: {} vertices in {} draws", s.shadowVertices, s.shadowDrawCalls),
            fmt::format("handed to the rasteriser in {} batches", s.handOvers + 1),
            fmt::format("{}x{}  {}", e.screen().width, e.screen().height, w.glVersion())};
}

constexpr double kNoteSeconds = 4.0;

#if defined(__GLIBC__)
// What the process holds resident, in MiB.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}
#endif

// A mission's programs and art were just let go: most of them were many small blocks spread
// through the heap, and the pages they leave free stay resident until handed back (tens of
// MiB after a large mission). Done once, as the screen after it starts.
void giveBackFreedHeap(engine::Log& log) {
#if defined(__GLIBC__)
    const double before = residentMiB();
    engine::handBackFreedHeap();
    log.info(fmt::format("memory: {:.1f} MiB resident, {:.1f} MiB once the freed heap went back",
                         before, residentMiB()));
#else
    (void)log;
#endif
}

// F12: the frame just drawn, as PNG, in the player's pictures directory. Returns the note
// to show; the full path goes to the log.
std::vector<std::string> saveScreenshotNow(engine::GlRenderer& renderer, engine::Log& log) {
    const auto dir = engine::defaultPicturesDir();
    const auto file = screenshotFile(dir, std::time(nullptr));
    if (!file.empty() && renderer.saveScreenshot(file.string())) {
        log.info("screenshot: saved " + file.string());
        return {"Screenshot saved", file.filename().string() + " in " + dir.string()};
    }
    log.warning("screenshot: cannot write into " + dir.string());
    return {"Screenshot not saved: cannot write into", dir.string()};
}

// The player's settings as this run starts: the settings service's, else the command line's.
game::PlayerSettings startingSettings(engine::Engine& engine, const AppOptions& o) {
    if (const game::SettingsService* s = game::SettingsService::find(engine)) return s->current();
    game::PlayerSettings p;
    p.fullscreen = o.fullscreen;
    p.vsync = o.vsync;
    p.shadows = static_cast<game::PlayerSettings::Shadows>(o.shadows);
    p.mouseSensitivity = o.mouseSensitivity;
    p.invertLook = o.invertLook;
    return p;
}

void applySettings(const game::PlayerSettings& p, engine::SdlWindow& window,
                   engine::GlRenderer& renderer) {
    auto& mapper = window.inputMapper();
    mapper.settings.mouseSensitivity = p.mouseSensitivity;
    mapper.settings.invertLook = p.invertLook;
    mapper.settings.gamepadSensitivity = p.gamepadSensitivity;
    if (window.fullscreen() != p.fullscreen) window.setFullscreen(p.fullscreen);
    window.setVsync(p.vsync);
    // Shadows of what stands still come from a cached map, so they cost even a software
    // renderer little at the window's size: "auto" draws them everywhere.
    renderer.shadows = p.shadows != game::PlayerSettings::Shadows::Off;
    renderer.renderScale = p.renderScale;
}

// Once the first frame is on screen: what the splash did not need. False when the game's
// content turned out broken (said on stderr) and the game must stop.
bool finishStarting(GameApp& app, engine::SdlWindow& window, engine::GlDriverWarmup* warmup,
                    bool painted) {
    engine::Engine& engine = app.engine();
    engine.log().info((painted ? "first GL frame " : "first frame ") +
                      engine::launchClock::stamp() + ", context made " + window.glPath());
    keepLargeBlocksMappedFromNow();
    if (warmup) {
        warmup->release();
        engine.log().info(std::string("window: the GL driver was ") +
                          (warmup->loaded() ? "loaded ahead on a worker"
                                            : "not loaded ahead (the worker could not reach it)"));
    }
    if (!app.contentServed()) return false;
    window.setIcon(*game::art::appIconPicture(64));
    window.startControllers();
    // The player may hear any sound from here on: each is made once a screen asks for it,
    // before it plays, and let go when the next screen does not want it. On the way to a
    // mission all are made, so the level's sounds are there when it starts.
    engine.audio().makeClipsInBackground();
    engine.afterSceneSwitch([&engine] {
        if (engine.activeScene().worldAhead())
            engine.audio().makeEveryClipAhead();
        else
            engine.audio().letGoOfClipsNotAskedFor();
    });
    engine.log().info(std::string("window: ") + window.glVersion() +
                      ", sound: " + engine.audio().backend().deviceName());
    engine.log().info(window.vsyncActive()        ? "window: swaps wait for the display"
                      : window.needsFramePacing() ? "window: the driver will not wait for the "
                                                    "display; the loop paces the frames"
                                                  : "window: swaps do not wait for the display");
    const glm::ivec2 size = window.drawableSize();
    RunLog::start(engine.log(), engine::defaultStateDir(),
                  fmt::format("{}; renderer {} ({}); resolution {}x{}; sound {}", versionLine(),
                              window.glRenderer(), window.glVersion(), size.x, size.y,
                              engine.audio().backend().deviceName()));
    return true;
}

// While GL comes up, a still screen (the splash) is painted by the processor and shown at
// once; the GL frame after it draws the same pixels. The picture is let go at once.
bool showStillScreenAhead(engine::Engine& engine, engine::SdlWindow& window,
                          engine::FontShelf& fonts) {
    const glm::ivec2 size = window.drawableSize();
    engine.screen().width = std::max(1, size.x);
    engine.screen().height = std::max(1, size.y);
    const auto picture = engine::paintStillScreen(engine, fonts);
    if (!picture || !window.showPicture(*picture)) return false;
    engine.log().info("first frame " + engine::launchClock::stamp() +
                      ", painted by the processor while GL came up");
    return true;
}

// A drawn frame is shown once the next one has been gathered (see GlRenderer::beforeDrawing),
// so the game thread works on the next frame while the rasteriser finishes this one.
class DeferredSwap {
  public:
    explicit DeferredSwap(engine::SdlWindow& window) : window_(window) {}
    void drawn() { pending_ = true; }
    // Shows the frame waiting to be shown, if there is one.
    void show() {
        if (!pending_) return;
        const double start = engine::SdlWindow::now();
        window_.swap();
        pending_ = false;
        ms_ += (engine::SdlWindow::now() - start) * 1000.0;
    }
    // Time spent in swaps so far, ms.
    double ms() const { return ms_; }

  private:
    engine::SdlWindow& window_;
    bool pending_ = false;
    double ms_ = 0.0;
};

// CPU time of the calling thread alone.
double gameThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int runWindowed(GameApp& app, const AppOptions& o) {
    engine::Engine& engine = app.engine();
    const game::PlayerSettings initial = startingSettings(engine, o);
    engine::WindowSettings ws;
    ws.fullscreen = initial.fullscreen;
    ws.vsync = initial.vsync;
    ws.gles = o.gles;
    std::string error;
    // The fonts bake on workers while the window opens.
    auto fonts = std::make_shared<engine::FontShelf>();
    // So does the GL driver. Last of the start's threads: a thread started while the driver
    // is being mapped waits for the mapping to end.
    auto warmup =
        engine::GlDriverWarmup::helps(engine::GlDriverWarmup::Environment::ofThisProcess())
            ? std::make_unique<engine::GlDriverWarmup>()
            : nullptr;
    auto window = engine::SdlWindow::open(ws, error, warmup.get(), true);
    if (!window) {
        std::cerr << "ridgeline: " << error << " (use --headless to run without a window)\n";
        return 1;
    }
    engine.log().info("window: on screen " + engine::launchClock::stamp());
    const bool painted = window->awaitsGl() && showStillScreenAhead(engine, *window, *fonts);
    if (!window->startGl(error, warmup.get())) {
        std::cerr << "ridgeline: " << error << " (use --headless to run without a window)\n";
        return 1;
    }
    engine::GlRenderer renderer(engine, window->isGles());
    applySettings(initial, *window, renderer);
    engine.log().info(std::string("render: ") + window->glRenderer() + ", sun shadows " +
                      (renderer.shadows ? "on" : "off"));
    if (!renderer.init(error)) {
        std::cerr << "ridgeline: the renderer cannot start: " << error << '\n';
        return 1;
    }
    // The widgets' pictures come from the same library the scenes are built with.
    renderer.setPictureSource([&art = game::art::ArtLibrary::of(engine)](const std::string& name) {
        return art.picture(name);
    });
    renderer.setFontShelf(fonts);
    engine.setRenderer(&renderer);

    const game::SettingsService* settings = game::SettingsService::find(engine);
    std::uint64_t settingsApplied = settings ? settings->revision() : 0;
    engine.input().mouseActsAsTouch = o.mouseActsAsTouch;
    engine::AudioBackend& sound = engine.audio().backend();
    // A still screen is not drawn again: the picture on show stays until something changes.
    engine.setDrawOnlyChanges(true);

    // A run with a frame or time limit is a scripted run: it plays on in the background.
    const bool scripted = o.frames.has_value() || o.seconds.has_value();
    const double start = engine::SdlWindow::now();
    const double cpuAtStart = gameThreadCpuSeconds();
    double last = start;
    bool overlay = false, wasPaused = false, started = false;
    std::vector<std::string> note;  // what F12 did, shown for a few seconds
    int worldLetGoesSeen = 0;
    double noteUntil = 0.0;
    bool noteShown = false;
    FrameTimes times;
    RenderTotals totals;
    DeferredSwap swap(*window);
    renderer.beforeDrawing = [&swap] { swap.show(); };
    for (;;) {
        const double now = engine::SdlWindow::now();
        const float dt = static_cast<float>(now - last);
        last = now;
        const bool paused = !window->focused() && !scripted;
        if (paused != wasPaused) sound.setDevicePaused(paused);
        wasPaused = paused;
        if (paused) {
            // Nothing moves while the player is in another window.
            swap.show();
            window->waitEvents(0.1);
            window->pumpEvents(engine.input(), 0.0f);
            last = engine::SdlWindow::now();
            if (window->closeRequested()) break;
            continue;
        }
        if (settings && settings->revision() != settingsApplied) {
            settingsApplied = settings->revision();
            applySettings(settings->current(), *window, renderer);
        }
        window->pumpEvents(engine.input(), dt);
        if (window->takeExposed()) engine.repaint().note();
        window->setCursorLocked(engine.platform().cursorLocked());
        const glm::ivec2 size = window->drawableSize();
        engine.screen().width = std::max(1, size.x);
        engine.screen().height = std::max(1, size.y);
        app.feedScript(engine.time().unscaledTime +
                       std::clamp(dt, 0.0f, engine::Time::kMaximumDeltaTime));
        engine.setRealtime(now - start);
        renderer.overlayLines = overlay ? overlayText(times, renderer.stats(), *window, engine)
                                        : std::vector<std::string>{};
        if (now < noteUntil)
            renderer.overlayLines.insert(renderer.overlayLines.begin(), note.begin(), note.end());
        if ((now < noteUntil) != noteShown) {
            noteShown = now < noteUntil;
            engine.repaint().note();
        }
        const double swapMsBefore = swap.ms();
        engine.frame(dt);
        const double swapMsInFrame = swap.ms() - swapMsBefore;
        if (engine.drewLastFrame()) totals.add(renderer.stats());
        if (renderer.worldLetGoes() != worldLetGoesSeen) {
            worldLetGoesSeen = renderer.worldLetGoes();
            giveBackFreedHeap(engine.log());
        }
        const double frameDone = engine::SdlWindow::now();
        // Positional sounds are heard from the camera the player looks through.
        if (const engine::Camera* camera = engine::Camera::main(engine)) {
            const engine::Transform& t = camera->transform();
            engine.audio().backend().setListener(t.position(), t.forward(), t.up());
        }

        const auto& input = engine.input();
        if (input.getKeyDown("f3")) overlay = !overlay;
        if (input.getKeyDown("f12")) {
            engine.drawIfUndrawn();
            note = saveScreenshotNow(renderer, engine.log());
            noteUntil = now + kNoteSeconds;
        }
        if (input.getKeyDown("f11") ||
            (input.getKeyDown("return") && (input.getKey("left alt") || input.getKey("right alt"))))
            window->setFullscreen(!window->fullscreen());

        const bool last_frame = app.shouldStop() || window->closeRequested();
        if (last_frame && !o.screenshotFile.empty()) {
            engine.drawIfUndrawn();
            if (!renderer.saveScreenshot(o.screenshotFile))
                std::cerr << "ridgeline: cannot write the screenshot " << o.screenshotFile << '\n';
        }
        const bool drawn = engine.drewLastFrame();
        const double swapStart = engine::SdlWindow::now();
        if (drawn) swap.drawn();
        // A frame followed at once by the next is shown by it; the first goes out at once. So
        // does one whose swap waits for the display: shown after the next frame's logic, that
        // wait would come between the logic and its picture, a frame of lag for nothing.
        if (drawn && started && !last_frame && !window->needsFramePacing() &&
            !window->vsyncActive())
            renderer.handOver();
        else
            swap.show();
        if (!started) {
            started = true;
            if (!finishStarting(app, *window, warmup.get(), painted)) {
                engine.setRenderer(nullptr);
                return 2;
            }
        }
        const double end = engine::SdlWindow::now();
        const auto& p = engine.profile();
        const double renderMs = p.lastMs(engine::FrameProfile::Render);
        times.add(times.frameMs, (end - now) * 1000.0 - (swapStart - frameDone) * 1000.0);
        times.add(times.drawMs, renderMs - swapMsInFrame);
        times.add(times.swapMs, swap.ms() - swapMsBefore);
        // The last frame's screenshot is neither logic nor drawing; it is left out.
        times.add(times.logicMs, (frameDone - now) * 1000.0 - renderMs);
        if (last_frame) break;
        // The next frame may show something new: overlays and a world in motion redraw
        // every frame, the rest only when a change is noted.
        const engine::Camera* seen = engine::Camera::main(engine);
        engine.repaint().setContinuous(
            overlay || (seen && engine.time().timeScale > 0.0f && !engine.time().suspended));
        // A drawn frame was paced by the display's wait, or runs unpaced for a benchmark
        // (vsync off). Anything else sleeps until the next frame is due or an event wakes it:
        // a still screen never spins.
        if (!drawn || window->needsFramePacing())
            window->waitEventsUntil(now + window->framePeriod());
    }
    const double seconds = engine::SdlWindow::now() - start;
    // What the game thread itself spent (our logic, the driver's vertex work and binning, the
    // swap's copy), apart from the rasteriser's threads and from waiting: on a shared machine it
    // moves far less with the load than the frame rate does.
    const double cpuMs = (gameThreadCpuSeconds() - cpuAtStart) * 1000.0 /
                         static_cast<double>(std::max(1LL, engine.frameCount()));
    engine.log().info(fmt::format(
        "window: {} frames in {:.2f} s ({:.1f} fps), {} of them drawn; logic {:.2f} ms, draw "
        "{:.2f} ms, swap {:.2f} ms a frame; {} draw calls, {} vertices, {} triangles a drawn "
        "frame ({} vertices in shadow); game thread {:.2f} ms of CPU a frame; {:.1f} batches "
        "handed to the rasteriser before the swap a drawn frame",
        engine.frameCount(), seconds, static_cast<double>(engine.frameCount()) / seconds,
        totals.frames, times.logicMs, times.drawMs, times.swapMs, totals.perFrame(totals.drawCalls),
        totals.perFrame(totals.vertices), totals.perFrame(totals.triangles),
        totals.perFrame(totals.shadowVertices), cpuMs,
        totals.frames > 0
            ? static_cast<double>(totals.handOvers) / static_cast<double>(totals.frames)
            : 0.0));
    const auto& s = renderer.stats();
    engine.log().info(fmt::format(
        "render: last frame {} draw calls, {} meshes drawn, {} culled, {} particles, {} rows "
        "under opaque widgets; still casters' shadow map drawn {} times",
        s.drawCalls, s.meshesDrawn, s.meshesCulled, s.particles, s.coveredRows,
        renderer.stillShadowRedraws()));
    engine.log().info(
        fmt::format("render: {} world shader programs held", renderer.worldProgramsHeld()));
    // Whether the player could have heard anything: the voices the device took, and the clips
    // made ahead of their first play.
    if (const auto* device = dynamic_cast<const engine::DeferredAudioBackend*>(&sound)) {
        const engine::ClipMaker* maker = engine.audio().clipMaker();
        engine.log().info(fmt::format("sound: {} voices played on {}; {} of {} clips made ahead",
                                      device->voicesPlayed(), device->deviceName(),
                                      maker ? maker->made() : 0, engine.audio().clipCount()));
    }
    renderer.beforeDrawing = nullptr;
    engine.setRenderer(nullptr);
    return 0;
}

}  // namespace app
