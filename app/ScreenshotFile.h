#pragma once

#include <ctime>
#include <filesystem>

namespace app {

// Where F12 saves: DIR/ridgeline-YYYY-MM-DD-HHMMSS.png at the given local time, with -2,
// -3, ... when several land in one second. Makes DIR; empty when it cannot.
std::filesystem::path screenshotFile(const std::filesystem::path& dir, std::time_t when);

}  // namespace app
