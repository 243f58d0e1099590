/*
 * Builds SDL events by hand, gives them to an InputMapper, and checks what a game would then read
 * from Input. Each fixture helper wraps one kind of event and hands it to the mapper at once, but
 * the results are read only after frame(), which closes the mapper's frame and begins the input's
 * next one. Keys, buttons and fingers stay held from one frame to the next until a matching
 * release is sent. The mapper and the input are fresh for each test, so nothing held leaks into
 * another.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/Input.h"
#include "engine/window/InputMapper.h"

namespace {

// Events are made by hand, as SDL would deliver them; no window is needed.
class InputMapperTest : public ::testing::Test {
  protected:
    engine::InputMapper mapper;
    engine::Input input;

    // The two sizes differ so that a test can tell points from pixels; with equal sizes a missing
    // conversion would go unnoticed.
    void SetUp() override {
        mapper.setSizes(640, 360, 1280, 720);
    }  // a dense screen: 2 pixels a point

    void key(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        mapper.handle(e, input);
    }
    // The position is in window points from the top left, as SDL gives it, and a call that leaves
    // it out clicks at the corner (0, 0).
    void mouseButton(Uint8 button, bool down, int x = 0, int y = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        mapper.handle(e, input);
    }
    // x and y say where the cursor is, dx and dy how far it travelled. SDL's y grows downwards, so
    // a negative dy is the mouse moving up.
    void motion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        mapper.handle(e, input);
    }
    // SDL gives sticks as signed 16-bit values, so 32767 is a stick fully to one side.
    void pad(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        mapper.handle(e, input);
    }
    void padButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        mapper.handle(e, input);
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, not as points like the
    // mouse.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        mapper.handle(e, input);
    }
    // endFrame comes first, so that what it works out from dt, such as the look rate, has reached
    // the input before beginFrame starts the frame that the checks read.
    void frame(float dt = 1.0f / 60.0f) {
        mapper.endFrame(input, dt);
        input.beginFrame(dt);
    }
};

// The key field becomes part of the test's name, where gtest takes only letters, digits and
// underscores; that is why it is kept apart from name, which may hold a space as in "left shift".
struct KeyName {
    const char* key;
    SDL_Keycode code;
    const char* name;
};

// gtest finds this by argument type and uses it to print a failing parameter, instead of dumping
// the struct's bytes.
void PrintTo(const KeyName& k, std::ostream* os) {
    *os << k.key;
}

class KeyNames : public ::testing::TestWithParam<KeyName> {};

TEST_P(KeyNames, AreTheLowerCaseNamesTheGameReads) {
    EXPECT_EQ(engine::InputMapper::keyName(GetParam().code), GetParam().name);
}

// Two codes may share a name: Android's back key reads as "escape", and the keypad's 9 as the
// plain digit.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNames,
    ::testing::Values(KeyName{"W", SDLK_w, "w"}, KeyName{"Escape", SDLK_ESCAPE, "escape"},
                      KeyName{"AndroidBack", SDLK_AC_BACK, "escape"},
                      KeyName{"Space", SDLK_SPACE, "space"}, KeyName{"Digit1", SDLK_1, "1"},
                      KeyName{"Keypad9", SDLK_KP_9, "9"}, KeyName{"F3", SDLK_F3, "f3"},
                      KeyName{"F11", SDLK_F11, "f11"}, KeyName{"R", SDLK_r, "r"},
                      KeyName{"C", SDLK_c, "c"}, KeyName{"LeftShift", SDLK_LSHIFT, "left shift"},
                      KeyName{"Return", SDLK_RETURN, "return"}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(InputMapperTest, WasdBecomesTheMoveAxes) {
    key(SDLK_w, true);
    key(SDLK_d, true);
    frame();
    EXPECT_FLOAT_EQ(input.axis("move y"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("move x"), 1.0f);
    EXPECT_TRUE(input.getKeyDown("w"));
    // d is not released here, so once a goes down both are held and x is 1 - 1 = 0, while y goes
    // from 1 to -1.
    key(SDLK_w, false);
    key(SDLK_s, true);
    key(SDLK_a, true);
    frame();
    EXPECT_FLOAT_EQ(input.axis("move y"), -1.0f);
    EXPECT_FLOAT_EQ(input.axis("move x"), 0.0f) << "a and d cancel";
}

TEST_F(InputMapperTest, KeyRepeatsAreNotNewPresses) {
    key(SDLK_r, true);
    frame();
    // The repeat arrives as another key-down with its flag set; the key must still count as held,
    // but not as pressed anew.
    key(SDLK_r, true, true);
    frame();
    EXPECT_TRUE(input.getKey("r"));
    EXPECT_FALSE(input.getKeyDown("r"));
}

TEST_F(InputMapperTest, MouseLookFollowsSensitivityAndInvertOnlyWhileTheCursorIsHeld) {
    motion(10, 10, 20, -10);
    frame();
    EXPECT_FLOAT_EQ(input.axis("look x"), 0.0f) << "a free cursor is for clicking menus";
    mapper.setMouseLook(true);
    mapper.settings.mouseSensitivity = 0.5f;
    mapper.settings.lookDegreesPerSecondAtFullRate = 100.0f;
    const glm::vec2 pointer = input.mousePosition();
    motion(10, 10, 20, -10);
    frame(0.05f);
    // 20 px at 0.5 degrees a pixel is 10 degrees: at 100 degrees a second that is
    // a rate of 2 held for this 0.05 s frame.
    EXPECT_FLOAT_EQ(input.axis("look x"), 2.0f);
    // 10 px up at 0.5 degrees a pixel is 5 degrees; over 0.05 s that is 100 degrees a second, a
    // rate of 1.
    EXPECT_FLOAT_EQ(input.axis("look y"), 1.0f) << "mouse up looks up";
    EXPECT_EQ(input.mousePosition(), pointer) << "a held cursor points nowhere";
    // The same travel in a frame twice as long turns as far: half the rate.
    motion(10, 10, 20, 0);
    frame(0.1f);
    EXPECT_FLOAT_EQ(input.axis("look x"), 1.0f);
    // The same upward travel that gave 1 before must now give -1.
    mapper.settings.invertLook = true;
    motion(10, 10, 0, -10);
    frame(0.05f);
    EXPECT_FLOAT_EQ(input.axis("look y"), -1.0f);
    // No motion is sent before this frame, so the last rate must fall back to zero by itself.
    frame();
    EXPECT_FLOAT_EQ(input.axis("look x"), 0.0f) << "look is per frame, not held";
}

TEST_F(InputMapperTest, MousePositionIsInPixelsFromTheBottomLeft) {
    // (100, 50) in points is (200, 100) in pixels from the top left; counted from the bottom, y is
    // 720 - 100 = 620.
    mouseButton(SDL_BUTTON_LEFT, true, 100, 50);
    frame();
    EXPECT_EQ(input.mousePosition(), glm::vec2(200.0f, 720.0f - 100.0f));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_FLOAT_EQ(input.axis("fire"), 1.0f);
    ASSERT_FALSE(input.pointerEvents().empty()) << "the widgets hear the press";
    EXPECT_EQ(input.pointerEvents().back().position, glm::vec2(200.0f, 620.0f));
    // The right button is pressed before the left is let go, so fire must drop while zoom rises.
    // The game numbers the right button 1, which is not SDL's own number for it.
    mouseButton(SDL_BUTTON_RIGHT, true);
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
    EXPECT_FLOAT_EQ(input.axis("fire"), 0.0f);
    EXPECT_FLOAT_EQ(input.axis("zoom"), 1.0f);
    EXPECT_TRUE(input.getMouseButton(1));
}

TEST_F(InputMapperTest, TouchesAreFingersInPixelsNumberedFromZero) {
    // SDL's ids are arbitrary numbers; the game sees 0 and 1 in order of arrival. A quarter of
    // 1280 is x 320, and a quarter down from the top of 720 leaves y at 540.
    finger(SDL_FINGERDOWN, 7001, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0)->fingerId, 0);
    EXPECT_EQ(input.touch(1)->fingerId, 1);
    EXPECT_EQ(input.touch(0)->position, glm::vec2(320.0f, 540.0f));
    finger(SDL_FINGERUP, 7001, 0.25f, 0.25f);
    // Two frames pass before counting, since the first may still report the finger that has just
    // lifted.
    frame();
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    // A new finger takes the lowest free number, as phones count them.
    finger(SDL_FINGERDOWN, 1234, 0.1f, 0.1f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The newcomer takes the number 0 that finger 7001 gave up, yet stands last in the list, so a
    // number is not an index.
    EXPECT_EQ(input.touches().back().fingerId, 0);
}

TEST_F(InputMapperTest, GamepadPlaysTheSameActions) {
    // SDL reports a stick pushed forward as negative, so the mapper has to turn the sign to get a
    // move of +1. The sideways 3000 is about 9 percent of full travel and must read as exactly 0.
    pad(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // stick pushed forward
    pad(SDL_CONTROLLER_AXIS_LEFTX, 3000);    // inside the dead zone
    pad(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    // 30000 is about 92 percent of full travel, but fire must read a whole 1, as it does for a
    // mouse button.
    pad(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    padButton(SDL_CONTROLLER_BUTTON_X, true);
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    // The long frame shows that a stick is already a rate: unlike mouse travel, it is not divided
    // by the frame's length.
    frame(0.5f);
    EXPECT_FLOAT_EQ(input.axis("move y"), 1.0f);
    EXPECT_FLOAT_EQ(input.axis("move x"), 0.0f);
    EXPECT_FLOAT_EQ(input.axis("look x"), 1.0f) << "full stick is full rate";
    EXPECT_FLOAT_EQ(input.axis("fire"), 1.0f);
    EXPECT_TRUE(input.getKeyDown("space"));
    EXPECT_TRUE(input.getKeyDown("r"));
    EXPECT_FLOAT_EQ(input.wheel(), 1.0f);
    padButton(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_TRUE(input.backKeyDown());
}

TEST_F(InputMapperTest, GamepadWorksTheMenus) {
    struct Case {
        int button;
        const char* menuKey;
    };
    // Each button is pressed and released within its own pass, so the next one starts with nothing
    // held.
    for (const Case c :
         {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, "pad up"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, "pad down"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad left"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "pad right"},
          Case{SDL_CONTROLLER_BUTTON_A, "pad a"}, Case{SDL_CONTROLLER_BUTTON_B, "pad b"}}) {
        padButton(c.button, true);
        frame();
        EXPECT_TRUE(input.getKeyDown(c.menuKey)) << c.menuKey;
        // The d-pad is the menus' now, not a second weapon wheel.
        EXPECT_FLOAT_EQ(input.wheel(), 0.0f) << c.menuKey;
        padButton(c.button, false);
        frame();
        EXPECT_FALSE(input.getKey(c.menuKey)) << c.menuKey;
    }
}

TEST_F(InputMapperTest, LosingFocusReleasesWhatIsHeld) {
    key(SDLK_w, true);
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    // The release events for keys let go in another window may not reach this one, so the mapper
    // has to send the releases itself; the frame after it makes them readable.
    mapper.releaseAll(input);
    frame();
    EXPECT_FALSE(input.getKey("w"));
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_FLOAT_EQ(input.axis("move y"), 0.0f);
    EXPECT_FLOAT_EQ(input.axis("fire"), 0.0f);
}

}  // namespace

namespace {

// A bot or a script may steer the same axes; devices at rest must not undo it.
TEST_F(InputMapperTest, AxesAtRestLeaveAnotherSteerersValueStanding) {
    // With mouse look on, the mapper is free to write the look axes, so the test shows that it
    // keeps quiet because the mouse is still.
    mapper.setMouseLook(true);
    engine::InputEvent steer;
    steer.kind = engine::InputEvent::Kind::Axis;
    steer.name = "look x";
    steer.value = 0.7f;
    input.push(steer);
    // Two frames run, so a zero written late by the resting mouse would be caught as well.
    frame();
    frame();
    EXPECT_FLOAT_EQ(input.axis("look x"), 0.7f) << "a still mouse says nothing";
    motion(10, 10, 20, 0);
    frame();
    EXPECT_GT(input.axis("look x"), 0.0f);
    EXPECT_NE(input.axis("look x"), 0.7f) << "a moving mouse takes over";
    // Having written a rate, the mapper must write one zero when the motion ends, or the view
    // would go on turning.
    frame();
    EXPECT_FLOAT_EQ(input.axis("look x"), 0.0f) << "and lets go once it stops";
}

}  // namespace
