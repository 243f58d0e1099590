#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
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
    if (file_.is_open()) {
        file_ << formatLine(entry) << '\n';
        file_.flush();
    }
    if (runFile_.is_open()) {
        runFile_ << formatLine(entry) << '\n';
        runFile_.flush();
    }
    if (echoToStderr_ && level != Level::Info) std::cerr << formatLine(entry) << '\n';
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

bool Log::openRunFile(const std::string& path, std::string_view firstLine) {
    runFile_.open(path, std::ios::out | std::ios::trunc);
    if (!runFile_.is_open()) return false;
    runFile_ << firstLine << '\n';
    for (const Entry& e : entries_) runFile_ << formatLine(e) << '\n';
    runFile_.flush();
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
