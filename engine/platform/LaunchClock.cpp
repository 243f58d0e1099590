#include "engine/platform/LaunchClock.h"

#include <fmt/format.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine::launchClock {

namespace {
double clockSeconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Read once: the start of this process does not move.
double startOnBootClock() {
    static const double start = [] {
        std::ifstream f("/proc/self/stat");
        std::string line;
        std::getline(f, line);
        const long long ticks = startTicksFromStatLine(line);
        const long perSecond = sysconf(_SC_CLK_TCK);
        if (ticks < 0 || perSecond <= 0) return clockSeconds(CLOCK_BOOTTIME);
        return static_cast<double>(ticks) / static_cast<double>(perSecond);
    }();
    return start;
}

// Taken as early as static construction allows, so a process with no /proc still measures
// from before main().
const double kEarliest = startOnBootClock();
}  // namespace

long long startTicksFromStatLine(const std::string& statLine) {
    // The command name sits in parentheses and may itself hold ") ": the fields start after
    // the last one.
    const auto close = statLine.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(statLine.substr(close + 1));
    // Field 3 (state) comes first here; the start time is field 22.
    std::string field;
    for (int n = 3; n <= 22; ++n)
        if (!(fields >> field)) return -1;
    try {
        size_t used = 0;
        const long long ticks = std::stoll(field, &used);
        return used == field.size() && ticks >= 0 ? ticks : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

double secondsSinceLaunch() {
    (void)kEarliest;
    return clockSeconds(CLOCK_BOOTTIME) - startOnBootClock();
}

double monotonicSeconds() {
    return clockSeconds(CLOCK_MONOTONIC);
}

std::string stamp() {
    return fmt::format("at {:.3f} s since launch (monotonic {:.6f} s)", secondsSinceLaunch(),
                       monotonicSeconds());
}

}  // namespace engine::launchClock
