#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::string dataDir;    // empty = the default data directory
    std::string assetsDir;  // empty = found from the environment or the executable
    std::string scene;      // empty = the splash
    std::uint32_t seed = 0;
    bool seedGiven = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    bool untilOutcome = false;  // stop once the scene has an outcome; the exit code tells which
    std::string inputFile;
    std::string reportFile;  // "-" = stdout
    std::string logFile;
    std::string ads = "sandbox";  // ad backend: sandbox | none
    bool autoplay = false;        // a bot plays through the input layer
    bool autoplayIdle = false;    // the bot only confirms the objective, then does nothing
    bool autoplayTouch = false;   // the bot plays with fingers only, on the touch controls
    std::string mode;             // with a mission: day|night|rescue|commando-night|airstrike
    int level = 0;  // with a mission: 1..the mode's level count; 0 = as the game holds it

    // The window (ignored headless).
    std::string screenshotFile;  // the last frame as PNG
    bool fullscreen = false;
    bool vsync = true;
    bool gles = false;  // OpenGL ES 3.0 instead of OpenGL 3.3
    // Sun shadows; on by default, a software renderer included (what stands still is
    // drawn into a cached map once).
    enum class Shadows { Auto, On, Off };  // in the order of the settings' own
    Shadows shadows = Shadows::Auto;
    float mouseSensitivity = 0.15f;  // degrees per pixel
    bool invertLook = false;
    bool mouseActsAsTouch = false;
    // Which of the player's settings the command line chose, so they win over the settings
    // file for this run (and are not written back to it).
    struct Given {
        bool fullscreen = false, vsync = false, shadows = false;
        bool mouseSensitivity = false, invertLook = false;
    };
    Given given;

    // Neither a mission nor a scene asked for: the run opens on the splash.
    bool startsOnSplash() const { return mode.empty() && scene.empty(); }
};

}  // namespace app
