#pragma once

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Time;

// The debug log. Its lines are part of the game's behaviour (ad events and a
// few checks write fixed texts), so every line is kept in memory where tests
// read it, and optionally mirrored to a file, one line per entry.
class Log {
  public:
    enum class Level { Info, Warning, Error };

    // Each entry carries the frame and the game (scaled) time it was written at, so a line in
    // a bug report can be matched to the report's frames and to the mission's countdown.
    struct Entry {
        Level level;
        std::string text;
        long long frame = 0;
        double gameTime = 0.0;
    };

    void info(std::string_view text) { write(Level::Info, text); }
    void warning(std::string_view text) { write(Level::Warning, text); }
    void error(std::string_view text) { write(Level::Error, text); }
    void write(Level level, std::string_view text);

    // Stamp entries with this clock's frame and game time (none: frame 0, time 0).
    void stampFrom(const Time* time) { time_ = time; }

    // An entry as the file and stderr show it: "[frame 120 t 2.000] warning: text".
    static std::string formatLine(const Entry& entry);

    // Mirror every entry to this file from now on; false when it cannot be opened. A file that
    // later refuses a line (a full disk) is given up, which is said once, as an error entry
    // and on stderr, and fileFailed() tells the caller its log is not whole.
    bool openFile(const std::string& path);
    bool fileFailed() const { return fileFailed_; }
    // A second mirror that starts with `firstLine` and the entries written so far, then
    // follows every entry: the record of one run a player can attach to a bug report.
    bool openRunFile(const std::string& path, std::string_view firstLine);
    // Also print warnings and errors to stderr (off in tests).
    void setEchoToStderr(bool echo) { echoToStderr_ = echo; }
    bool echoesToStderr() const { return echoToStderr_; }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { entries_.clear(); }

  private:
    // 0 when the mirror took the line; else why not (an errno, -1 when unknown), and it is
    // closed so the loss is said only once.
    static int mirror(std::ofstream& out, const std::string& line);
    void sayLost(const std::string& path, int err);

    std::vector<Entry> entries_;
    const Time* time_ = nullptr;
    std::ofstream file_;
    std::string filePath_;
    bool fileFailed_ = false;
    std::ofstream runFile_;
    std::string runFilePath_;
    bool echoToStderr_ = false;
};

}  // namespace engine
