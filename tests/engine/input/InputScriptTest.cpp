/*
 * Checks that a text script of timed clicks, keys and touches becomes events, and that these reach
 * Input when they are due. parse gives either a script with its events sorted by time or an error
 * naming the line. feed pushes the events that are due into an Input, and beginFrame turns what
 * was pushed into that frame's key and touch state. A frame therefore runs in the order feed or
 * push, then beginFrame, then the queries.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/InputScript.h"

namespace {

using engine::InputEvent;
using engine::InputScript;
using engine::TouchPhase;

TEST(InputScript, ReadsEveryEventKindInTimeOrder) {
    std::string error;
    auto script = InputScript::parse(
        "# a comment line\n"
        "2.5 key Escape down   # trailing comment\n"
        "\n"
        "0.5 click soundButton\n"
        "3 touch 1 moved 100 200.5\n"
        "2.5 key escape up\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    // Six lines less the comment and the blank one leave four events, at 0.5, 2.5, 2.5 and 3.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].event.kind, InputEvent::Kind::ClickNamed);
    EXPECT_EQ(e[0].event.name, "soundButton");
    EXPECT_EQ(e[1].event.name, "escape") << "key names are lower-cased";
    // Press and release share the time 2.5, so the sort has to be stable; otherwise the release
    // could come before the press.
    EXPECT_TRUE(e[1].event.down);
    EXPECT_FALSE(e[2].event.down) << "same time keeps line order";
    EXPECT_EQ(e[3].event.kind, InputEvent::Kind::Touch);
    EXPECT_EQ(e[3].event.index, 1);
    EXPECT_EQ(e[3].event.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(e[3].event.position.y, 200.5f);
}

// One faulty script line, without its line end, and the whole message expected for it, compared
// word for word.
struct BadLine {
    const char* name;
    const char* text;
    const char* error;
};

void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.name;
}

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLine) {
    std::string error;
    const std::string text = std::string("1 click ok\n") + GetParam().text + "\n";
    EXPECT_FALSE(InputScript::parse(text, error));
    EXPECT_EQ(error, GetParam().error);
}

// Two kinds of excessive time are told apart: 1e999 does not fit a double and counts as no number,
// while 2e9 is a proper number beyond the limit of 1e9.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadLine{"TimeNotANumber", "soon click x",
                "line 2: time \"soon\" is not a number of seconds"},
        BadLine{"NegativeTime", "-1 click x", "line 2: time \"-1\" is not a number of seconds"},
        // An event at infinity, or past any run, would wait for ever.
        BadLine{"TimeBeyondADouble", "1e999 click x",
                "line 2: time \"1e999\" is not a number of seconds"},
        BadLine{"TimeLaterThanAnyRun", "2e9 click x",
                "line 2: time \"2e9\" is later than 1000000000 seconds"},
        BadLine{"TouchAtInfinity", "1 touch 0 began 1e999 5",
                "line 2: touch position is not two numbers"},
        BadLine{"NoEvent", "1", "line 2: missing event after the time"},
        BadLine{"ClickWithoutName", "1 click", "line 2: expected: <t> click <entityName>"},
        BadLine{"KeyWithoutDirection", "1 key w sideways",
                "line 2: expected: <t> key <keyName> down|up"},
        BadLine{"FingerNotANumber", "1 touch x began 1 2",
                "line 2: finger \"x\" is not a whole number"},
        BadLine{"UnknownPhase", "1 touch 0 tapped 1 2",
                "line 2: phase \"tapped\" is not began|moved|stationary|ended|canceled"},
        BadLine{"TouchWithoutY", "1 touch 0 began 1",
                "line 2: expected: <t> touch <finger> <phase> <x> <y>"},
        BadLine{"TouchPositionNotNumbers", "1 touch 0 began a b",
                "line 2: touch position is not two numbers"},
        BadLine{"UnknownEvent", "1 jump", "line 2: unknown event \"jump\" (click, key or touch)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, FeedsEventsWhenTheirTimeComes) {
    std::string error;
    auto script = InputScript::parse("0 key w down\n1.0 key w up\n", error);
    ASSERT_TRUE(script);
    engine::Input input;
    // The second argument is the time since the script began, not a step as beginFrame takes; at
    // 0.5 the event at 0 is due.
    script->feed(input, 0.5);
    input.beginFrame(0.5f);
    EXPECT_TRUE(input.getKeyDown("w"));
    // Just short of 1.0, so the release is held back: the key still reads as held, but getKeyDown
    // was true for the one frame only.
    script->feed(input, 0.99);
    input.beginFrame(0.5f);
    EXPECT_TRUE(input.getKey("w"));
    EXPECT_FALSE(input.getKeyDown("w"));
    // An event whose time equals the time fed counts as due.
    script->feed(input, 1.0);
    input.beginFrame(0.5f);
    EXPECT_TRUE(input.getKeyUp("w"));
    EXPECT_TRUE(script->finished());
}

TEST(Input, TouchesMoveThroughTheirPhases) {
    engine::Input input;
    // Only queues the event; the list changes at the next beginFrame. The finger is 3 throughout,
    // so all the events belong to one touch, while touch(0) below is a place in the list and not a
    // finger number.
    auto touch = [&](TouchPhase p, float x) {
        InputEvent e;
        e.kind = InputEvent::Kind::Touch;
        e.index = 3;
        e.phase = p;
        e.position = {x, 10};
        input.push(e);
    };
    touch(TouchPhase::Began, 5);
    input.beginFrame(0.016f);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Began);
    input.beginFrame(0.016f);
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Stationary) << "held still reads stationary";
    touch(TouchPhase::Moved, 25);
    input.beginFrame(0.016f);
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Moved);
    // Measured from where the touch last was: 25 less 5.
    EXPECT_FLOAT_EQ(input.touch(0)->deltaPosition.x, 20.0f);
    touch(TouchPhase::Ended, 25);
    input.beginFrame(0.016f);
    // The ended touch stays for this one frame so that its end can be read.
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
    input.beginFrame(0.016f);
    EXPECT_EQ(input.touchCount(), 0) << "an ended touch leaves the list the frame after";
}

// Only a file is a script: a folder would read as an empty one and a device without end.
TEST(InputScriptFile, ThatIsNotAFileIsRefusedNamingIt) {
    // The check has to come before any reading, as /dev/zero has no end to reach.
    for (const char* path : {"/", "/dev/zero"}) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::load(path, error)) << path;
        EXPECT_EQ(error, std::string("cannot read input script ") + path + " (not a file)");
    }
}

}  // namespace
