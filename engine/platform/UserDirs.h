#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where a desktop keeps a player's files besides the progress store (see DataDir.h).
// Each rule comes as a function of given values (empty = unset), so it can be checked
// without touching the environment, and as the process's own default.

// Logs of past runs: $XDG_STATE_HOME/ridgeline when that is an absolute path, else
// ~/.local/state/ridgeline; empty when neither value is usable.
std::filesystem::path stateDirFrom(std::string_view xdgStateHome, std::string_view home);
std::filesystem::path defaultStateDir();

// Screenshots: $XDG_PICTURES_DIR when that is an absolute path, else ~/Pictures/ridgeline;
// empty when neither value is usable.
std::filesystem::path picturesDirFrom(std::string_view xdgPicturesDir, std::string_view home);
std::filesystem::path defaultPicturesDir();

}  // namespace engine
