#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "engine/core/OneLine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::string_view prefixOf(Log::Level level) {
    switch (level) {
        case Log::Level::Warning:
            return "warning: ";
        case Log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

std::string Log::formatLine(const Entry& entry) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[frame %lld t %.3f] ", entry.frame, entry.gameTime);
    std::string line(stamp);
    line += prefixOf(entry.level);
    line += entry.text;
    return line;
}

void Log::write(Level level, std::string_view text) {
    // One entry is one line, whatever a file or a script put in the text.
    Entry& entry = entries_.emplace_back(Entry{level, oneLine(text)});
    if (time_) {
        entry.frame = time_->frameCount;
        entry.gameTime = time_->time;
    }
    const bool echo = echoToStderr_ && level != Level::Info;
    if (!echo && !file_.is_open() && !runFile_.is_open()) return;
    const std::string line = formatLine(entry);
    if (echo) std::cerr << line << '\n';
    const int fileError = file_.is_open() ? mirror(file_, line) : 0;
    const int runFileError = runFile_.is_open() ? mirror(runFile_, line) : 0;
    // Said after both mirrors have this line, so each holds it before the notice.
    if (fileError != 0) {
        fileFailed_ = true;
        sayLost(filePath_, fileError);
    }
    if (runFileError != 0) sayLost(runFilePath_, runFileError);
}

int Log::mirror(std::ofstream& out, const std::string& line) {
    errno = 0;
    out << line << '\n';
    out.flush();
    if (out) return 0;
    const int err = errno != 0 ? errno : -1;
    out.close();
    return err;
}

void Log::sayLost(const std::string& path, int err) {
    // A file that opened may still refuse every line (a full disk, /dev/full). Going on would
    // drop them all without a word, so it is given up and that said once; the entries in
    // memory still hold every line.
    const std::string text = "log: cannot write to " + path + " (" +
                             (err > 0 ? std::strerror(err) : "write failed") +
                             "); the lines from here on are missing from it";
    if (!echoToStderr_) std::cerr << "ridgeline: " << oneLine(text) << '\n';
    error(text);
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    filePath_ = path;
    return file_.is_open();
}

bool Log::openRunFile(const std::string& path, std::string_view firstLine) {
    runFile_.open(path, std::ios::out | std::ios::trunc);
    if (!runFile_.is_open()) return false;
    runFilePath_ = path;
    runFile_ << firstLine << '\n';
    for (const Entry& e : entries_) runFile_ << formatLine(e) << '\n';
    runFile_.flush();
    if (!runFile_) {
        runFile_.close();
        return false;
    }
    return true;
}

std::vector<std::string> Log::lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.text);
    return out;
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

size_t Log::count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.text == text; }));
}

}  // namespace engine
