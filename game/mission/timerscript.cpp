/*
 * Counts time down into the text, and calls LevelFail on the GameStates looked up at scene start.
 */
#include "game/mission/timerscript.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/mission/GameStates.h"

namespace game {

std::string timerscript::clock(float seconds) {
    // Fractions are dropped: 125.9 seconds becomes 125 and shows as "02:05".
    const int whole = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60.0f), whole % 60);
    return text;
}

void timerscript::onSceneStarted() {
    states_ = GameStates::onCanvas(engine());
}

void timerscript::update() {
    // Qualified because the member `time` hides the inherited time() function.
    time -= engine::Component::time().deltaTime;
    if (time > 0.0f) {
        if (timetext) timetext->text = clock(time);
        return;
    }
    if (states_) states_->LevelFail();
    if (timetext) timetext->text = "00:00";
}

}  // namespace game
