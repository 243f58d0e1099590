#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Its lines are part of the game's behaviour (ad events and a
// few checks write fixed texts), so every line is kept in memory where tests
// read it, and optionally mirrored to a file, one line per entry.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    struct Entry {
        Level level;
        std::string text;
    };

    void info(std::string_view text) { write(Level::Info, text); }
    void warning(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    void write(Level level, std::string_view text);

    // Mirror every entry to this file from now on; false when it cannot be opened.
    bool openFile(const std::string& path);
    // Also print warnings and errors to stderr (off in tests).
    void setEchoToStderr(bool echo) { echoToStderr_ = echo; }
    bool echoesToStderr() const { return echoToStderr_; }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
    std::ofstream file_;
    bool echoToStderr_ = false;
};

}  // namespace engine
