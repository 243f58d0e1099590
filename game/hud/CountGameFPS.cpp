/*
 * Averages the frame rate over windows of real time: update counts frames until a window exceeds
 * its length, and onGui draws the last average.
 */
#include "game/hud/CountGameFPS.h"

#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Gui.h"

namespace game {

void CountGameFPS::onSceneStarted() {
    lastInterval = time().realtimeSinceStartup;
    frames = 0.0;
}

void CountGameFPS::update() {
    frames += 1.0;
    const double now = time().realtimeSinceStartup;
    if (now > lastInterval + updateInterval) {
        // Divides by the time that really passed, not the nominal interval: 31 frames in 0.52 s
        // give 59.62.
        fps = frames / (now - lastInterval);
        frames = 0.0;
        lastInterval = now;
    }
}

std::string CountGameFPS::labelText() const {
    return fmt::format("FPS: {:.2f}", fps);
}

void CountGameFPS::onGui(engine::Gui& gui) {
    const auto& s = screen();
    gui.label({static_cast<float>(s.width) - x_location, static_cast<float>(s.height) - y_location,
               100.0f, 30.0f},
              labelText());
}

}  // namespace game
