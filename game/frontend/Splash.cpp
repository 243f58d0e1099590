/*
 * Sets the time scale to normal before a three-second wait, then loads "MainMenu" by name.
 */
#include "game/frontend/Splash.h"

#include "engine/core/SceneList.h"
#include "engine/core/Time.h"

namespace game {

void Splash::onSceneStarted() {
    time().timeScale = 1.0f;
    startRoutine(Wait());
}

engine::Routine Splash::Wait() {
    co_await engine::wait(3.0);
    scenes().load("MainMenu");
}

}  // namespace game
