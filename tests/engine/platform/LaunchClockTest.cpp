/*
 * Feeds made-up and real Linux /proc stat lines to the launch clock and checks that it finds the
 * start time, or answers -1 when the line is cut short, has no name in parentheses or holds
 * something other than a number there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/platform/LaunchClock.h"

namespace {

struct StatCase {
    const char* name;
    std::string line;
    long long ticks;
};
void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class StatLine : public ::testing::TestWithParam<StatCase> {};

TEST_P(StatLine, GivesTheStartTime) {
    EXPECT_EQ(engine::launchClock::startTicksFromStatLine(GetParam().line), GetParam().ticks);
}

// Fields 3 to 21 as a real line has them, then the start time.
const std::string kMiddle = "S 1 2 3 0 -1 4194560 100 0 0 0 5 3 0 0 20 0 1 0 ";

// The name may itself hold spaces and parentheses, so the fields have to be counted from the last
// closing one: in "(a) b (c)", the S after "(c)" is field 3 and 987 is field 22.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatLine,
    ::testing::Values(StatCase{"Plain", "4242 (ridgeline) " + kMiddle + "123456 4096 7", 123456},
                      StatCase{"NameWithParentheses", "4242 (a) b (c) " + kMiddle + "987 4096 7",
                               987},
                      StatCase{"CutShort", "4242 (ridgeline) S 1 2 3", -1},
                      StatCase{"NoName", "4242 ridgeline " + kMiddle + "5", -1},
                      StatCase{"NotANumber", "4242 (x) " + kMiddle + "12ab 4096", -1},
                      StatCase{"Empty", "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LaunchClock, ReadsThisProcessesOwnLine) {
    std::ifstream f("/proc/self/stat");
    std::string line;
    std::getline(f, line);
    EXPECT_GT(engine::launchClock::startTicksFromStatLine(line), 0) << line;
    EXPECT_GT(engine::launchClock::secondsSinceLaunch(), 0.0);
}

}  // namespace
