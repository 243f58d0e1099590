#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "engine/input/InputScript.h"

namespace engine {
class Engine;
}

namespace app {

// One run of the game as the command line describes it: sets up the world,
// runs frames until asked to stop, and writes the report.
class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();

    // Prepares everything; false (with a message on stderr) on bad input.
    bool setUp();
    // Runs to the end; returns the process exit code.
    int run();

    engine::Engine& engine() { return *engine_; }
    // One frame of the fixed headless length, feeding scripted input first.
    void step();
    // Hands the scripted input due by `upToSeconds` of unscaled time to the engine.
    void feedScript(double upToSeconds);
    bool shouldStop() const;
    // Hands the gun catalogue and the level files to the engine, waiting for them if they are
    // still being read, and says whether they are sound (a fault is said on stderr). A window
    // that starts on the splash asks once its first frame is up.
    bool contentServed();

    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    // Exit codes of a run with --until-outcome (2 is a bad command line, 1 an unwritten report).
    static constexpr int kExitWon = 0;
    static constexpr int kExitFailed = 3;
    static constexpr int kExitNoOutcome = 4;

  private:
    bool openStore();
    void loadSettings();
    bool findAssets();
    void startContentLoad();
    bool startScene();
    bool writeReport();
    int exitCode() const;

    AppOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::optional<engine::InputScript> script_;
    struct LoadedContent;
    std::future<std::unique_ptr<LoadedContent>> content_;
    std::optional<bool> contentSound_;
};

}  // namespace app
