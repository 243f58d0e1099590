#pragma once

#include <filesystem>
#include <string>

namespace engine {
class Log;
}

namespace app {

// The log of each windowed run, kept in the player's state directory as ridgeline.log, with
// the runs before it as ridgeline.log.1 (the latest) to ridgeline.log.<kKeptRuns - 1>.
class RunLog {
  public:
    static constexpr int kKeptRuns = 5;

    // Moves the earlier runs' files one place down, dropping the oldest; returns the path for
    // this run's file (empty when the directory cannot be made).
    static std::filesystem::path rotate(const std::filesystem::path& dir);
    // Rotates and starts this run's file with `firstLine`. The game plays on without it
    // when it cannot be written; the reason goes to the log.
    static bool start(engine::Log& log, const std::filesystem::path& dir,
                      const std::string& firstLine);
};

}  // namespace app
