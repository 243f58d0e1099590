#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game keeps its files when no --data-dir is given: $XDG_DATA_HOME/ridgeline when
// that variable holds an absolute path, else ~/.local/share/ridgeline.
std::filesystem::path defaultDataDir();

// The same rule on given values (empty = unset), so it can be checked without touching the
// environment. Empty when neither value is usable.
std::filesystem::path dataDirFrom(std::string_view xdgDataHome, std::string_view home);

// The progress store's file inside a data dir.
std::filesystem::path progressFileIn(const std::filesystem::path& dataDir);

}  // namespace engine
