#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> number(const std::string& s) {
    // strtod accepts things like "inf" and hex; keep to plain decimals.
    if (s.empty() || s.find_first_not_of("0123456789.+-eE") != std::string::npos) return {};
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // 1e999 reads as infinity: an event at that time would never come.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return {};
    return v;
}

// A script is a small text; a device or a runaway file must not be read without end.
constexpr std::uintmax_t kLargestScript = 16u << 20;
// About 30 years: later than any run, and still exact in a double.
constexpr double kLatestTime = 1e9;

std::optional<TouchPhase> phaseOf(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "canceled") return TouchPhase::Canceled;
    return {};
}

// Reads one event line; returns an error text, empty when it is fine.
std::string parseLine(const std::vector<std::string>& w, InputScript::Timed& out) {
    const auto t = number(w[0]);
    if (!t || *t < 0) return "time \"" + w[0] + "\" is not a number of seconds";
    if (*t > kLatestTime) return "time \"" + w[0] + "\" is later than 1000000000 seconds";
    out.time = *t;
    if (w.size() < 2) return "missing event after the time";
    const std::string& kind = w[1];
    InputEvent& e = out.event;
    if (kind == "click") {
        if (w.size() != 3) return "expected: <t> click <entityName>";
        e.kind = InputEvent::Kind::ClickNamed;
        e.name = w[2];
        return {};
    }
    if (kind == "key") {
        if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
            return "expected: <t> key <keyName> down|up";
        e.kind = InputEvent::Kind::Key;
        e.name = w[2];
        std::transform(e.name.begin(), e.name.end(), e.name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        e.down = w[3] == "down";
        return {};
    }
    if (kind == "touch") {
        if (w.size() != 6) return "expected: <t> touch <finger> <phase> <x> <y>";
        int finger = 0;
        auto [p, ec] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), finger);
        if (ec != std::errc() || p != w[2].data() + w[2].size() || finger < 0)
            return "finger \"" + w[2] + "\" is not a whole number";
        const auto phase = phaseOf(w[3]);
        if (!phase) return "phase \"" + w[3] + "\" is not began|moved|stationary|ended|canceled";
        const auto x = number(w[4]);
        const auto y = number(w[5]);
        if (!x || !y) return "touch position is not two numbers";
        e.kind = InputEvent::Kind::Touch;
        e.index = finger;
        e.phase = *phase;
        e.position = {static_cast<float>(*x), static_cast<float>(*y)};
        return {};
    }
    return "unknown event \"" + kind + "\" (click, key or touch)";
}
}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = words(line);
        if (w.empty()) continue;
        Timed timed{};
        if (std::string msg = parseLine(w, timed); !msg.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + msg;
            return std::nullopt;
        }
        script.events_.push_back(std::move(timed));
    }
    // Events play in time order; lines with the same time keep their order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Timed& a, const Timed& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // A folder opens as an empty stream and /dev/zero never ends: only a file will do.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read input script " + path + " (not a file)";
        return std::nullopt;
    }
    if (const auto size = std::filesystem::file_size(path, ec); ec || size > kLargestScript) {
        error = "cannot read input script " + path + " (larger than 16 MiB)";
        return std::nullopt;
    }
    std::ifstream f(path);
    if (!f) {
        error = "cannot read input script " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << f.rdbuf();
    std::string inner;
    auto script = parse(buffer.str(), inner);
    if (!script) error = path + ": " + inner;
    return script;
}

void InputScript::feed(Input& input, double now) {
    // A hair of slack so an event at t = 1.0 lands on the frame that reaches 1.0.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        input.push(events_[next_].event);
        ++next_;
    }
}

}  // namespace engine
