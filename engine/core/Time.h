#pragma once

namespace engine {

// Game time as the frame loop sees it. Game logic reads these; only the frame
// loop writes them (tests may set `timeScale` and frame lengths directly).
struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    // Frames longer than this are cut short so a stall cannot run the
    // simulation into a long burst of catch-up steps.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;  // scaled length of this frame (or the fixed step inside fixed updates)
    float unscaledDeltaTime = 0.0f;  // clamped real length of this frame
    float smoothDeltaTime = 0.0f;    // scaled frame time smoothed over recent frames
    float fixedDeltaTime = kFixedDeltaTime;
    double time = 0.0;                  // scaled seconds since start
    double unscaledTime = 0.0;          // clamped unscaled seconds since start
    double realtimeSinceStartup = 0.0;  // real seconds since start (headless: simulated)
    double fixedTime = 0.0;
    long long frameCount = 0;
    bool inFixedStep = false;
    // Something that is not the game covers the screen (a full-screen advertisement, as on
    // a phone where the video takes the display): no game time passes, whatever the time
    // scale, and real-time waits of routines stand still too. Only unscaledDeltaTime runs on,
    // for what plays over the game.
    bool suspended = false;

    // Real length of this frame while the game is on screen, 0 while it is suspended: for
    // animations that ignore the time scale but must still stand still under an ad.
    float screenDeltaTime() const { return suspended ? 0.0f : unscaledDeltaTime; }
};

}  // namespace engine
