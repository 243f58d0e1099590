/*
 * Checks that control characters in a text come out as a backslash, x and two upper-case hex
 * digits, so that it fits on one line, while other bytes, UTF-8 sequences among them, pass
 * unchanged. A table of cases tests the function alone, and a last test checks that log entries go
 * through it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/OneLine.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    std::string line;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class OneLineTest : public testing::TestWithParam<Case> {};

TEST_P(OneLineTest, EscapesEveryControlCharacter) {
    EXPECT_EQ(engine::oneLine(GetParam().text), GetParam().line);
}

// A carriage return and line feed give two escapes, \x0D\x0A. The text with a NUL inside needs its
// explicit length of 3, or the string would end at "a".
INSTANTIATE_TEST_SUITE_P(Texts, OneLineTest,
                         testing::Values(Case{"PlainTextIsKept", "Marauder HX \"quoted\" 100%",
                                              "Marauder HX \"quoted\" 100%"},
                                         Case{"LineBreaks", "a\nb\r\nc", "a\\x0Ab\\x0D\\x0Ac"},
                                         Case{"TerminalEscape", "\x1b[2Jgone", "\\x1B[2Jgone"},
                                         Case{"TabAndDelete", "a\tb\x7f", "a\\x09b\\x7F"},
                                         Case{"NulInside", std::string("a\0b", 3), "a\\x00b"},
                                         Case{"Utf8IsKept", "Kestrel \xE2\x80\x99",
                                              "Kestrel \xE2\x80\x99"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OneLineLog, AnEntryFromAFileStaysOneLine) {
    engine::Log log;
    log.warning("unknown key \"a\nb\x1b[31m\"");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "unknown key \"a\\x0Ab\\x1B[31m\"");
}

}  // namespace
