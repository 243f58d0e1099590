#pragma once

#include "app/AppOptions.h"

namespace app {

class GameApp;

// Plays the game in a window until it quits, the window closes or the
// command line's frame or time limit is reached. Returns the exit code.
int runWindowed(GameApp& app, const AppOptions& options);

}  // namespace app
