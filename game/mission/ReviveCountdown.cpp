/*
 * Counts the revive offer down on screen and then calls the mission controller; a second component
 * passes an animation event on to the same controller.
 */
#include "game/mission/ReviveCountdown.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/mission/GamePlay.h"

namespace game {

namespace {
void showSeconds(engine::Text* counter, int left) {
    if (counter) counter->text = std::to_string(left);
}
}  // namespace

void ReviveCountdown::onEnabled() {
    // Enabling the panel again restarts the count instead of running two at once.
    stopAllRoutines();
    startRoutine(CountDown());
}

engine::Routine ReviveCountdown::CountDown() {
    // Rounded up: 4.2 seconds shows 5, 4, 3, 2, 1 and then 0.
    for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
        showSeconds(counterText, left);
        co_await engine::waitRealtime(1.0);
    }
    showSeconds(counterText, 0);
    if (GamePlay* gp = GamePlay::find(engine())) gp->OnCompleteReviveAnim();
}

void ReviveAnimationCalling::CallFromAnimation() {
    if (GamePlay* gp = GamePlay::find(engine())) gp->ShowFailedPanel();
}

}  // namespace game
