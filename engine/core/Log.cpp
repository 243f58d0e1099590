#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>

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

void Log::write(Level level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
    if (file_.is_open()) {
        file_ << prefixOf(level) << text << '\n';
        file_.flush();
    }
    if (echoToStderr_ && level != Level::Info) std::cerr << prefixOf(level) << text << '\n';
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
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
