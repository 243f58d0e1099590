#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// What the player reads at the foot of every screen when the progress store cannot save:
// otherwise a whole evening's wins would vanish at quit without a word.
std::string unsavedProgressText(std::string_view reason);

// Puts the notice on a canvas that survives scene loads, when the engine's store says it is
// not saving. Does nothing while progress is saved.
void showUnsavedProgressNotice(engine::Engine& engine);

}  // namespace game
