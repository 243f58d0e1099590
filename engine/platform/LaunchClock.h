#pragma once

#include <string>

namespace engine {

// How long the process has been running, for the start-up figures in the log ("first frame
// at 0.085 s"). It reads the kernel's record of when the process began, so the time the
// loader spends mapping libraries before main() is counted too. Never used by game logic:
// headless runs stay the same for a seed.
namespace launchClock {

// Seconds since the process began, on the boot clock. The kernel keeps the start in ticks of
// 10 ms, so the figure may read up to one tick long, never short.
double secondsSinceLaunch();
// The monotonic clock itself, in seconds, so a launcher that noted the time it started the
// process can take its own difference exactly.
double monotonicSeconds();
// "at 0.085 s since launch (monotonic 1234.567890 s)": the tail of a start-up line.
std::string stamp();

// The start time field of a /proc/<pid>/stat line, in clock ticks since boot; -1 when the
// line cannot be read (a command name may hold spaces and parentheses).
long long startTicksFromStatLine(const std::string& statLine);

}  // namespace launchClock
}  // namespace engine
