#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneNames.h"
#include "game/touch/MissionLookPad.h"
#include "game/touch/MissionTouchControls.h"
#include "game/touch/TouchHoldButton.h"
#include "game/touch/TouchMovePad.h"
#include "kit/CameraControl.h"
#include "kit/InputControl.h"
#include "tests/game/frontend/ScreenFixture.h"

// The mission's touch controls under several fingers at once, as a phone player holds them:
// each control keeps the finger that came down on it, and hears it however short the touch.
namespace game {
namespace {

class MissionTouchControlsTest : public testing::ScreenFixture {
  protected:
    MissionTouchControls* controls = nullptr;

    void SetUp() override {
        state.SelectedMode = GameConstantsLocal::Mode::Day;
        state.LevelNo = 1;
        open(scenes::kMission);
        click("OnClickObjectivePanelOk");
        // A first touch brings the controls up.
        touch(9, engine::TouchPhase::Began, {5.0f, 5.0f});
        touch(9, engine::TouchPhase::Ended, {5.0f, 5.0f});
        run(0.1);
        controls = engine.findObjectOfType<MissionTouchControls>();
        ASSERT_TRUE(controls && controls->inUse());
    }
    void touch(int finger, engine::TouchPhase phase, glm::vec2 at) {
        engine.input().push({engine::InputEvent::Kind::Touch, "", false, finger, phase, at});
    }
    void frame() { engine.frame(kFrame); }
    glm::vec2 centreOf(const char* name) const {
        engine::Entity* e = engine.find(name);
        return e->getComponent<engine::RectTransform>()->screenRect().center();
    }
    // High on the look pad, away from the buttons in its lower corner.
    glm::vec2 onTheLookPad() const { return centreOf("TouchLookPad") + glm::vec2(0.0f, 150.0f); }
};

// One finger on a control, another put down before it and lifted while it stays: the lift
// moves the control's touch up the list.
struct HeldControlCase {
    const char* name;
    // Where the other finger comes down: the stick, or the look pad while FIRE is held.
    const char* other;
};
void PrintTo(const HeldControlCase& c, std::ostream* os) {
    *os << c.name;
}

class AnEarlierFingerLifts : public MissionTouchControlsTest,
                             public ::testing::WithParamInterface<HeldControlCase> {};

TEST_P(AnEarlierFingerLifts, FireTheStickAndTheLookKeepTheirOwnFingers) {
    const glm::vec2 other =
        std::string(GetParam().other) == "stick" ? centreOf("TouchMovePad") : onTheLookPad();
    const glm::vec2 fire = centreOf("TouchFire");
    const glm::vec2 stick = centreOf("TouchMovePad") + glm::vec2(0.0f, 60.0f);
    const glm::vec2 look = onTheLookPad();
    const bool otherIsStick = std::string(GetParam().other) == "stick";

    touch(1, engine::TouchPhase::Began, other);
    frame();
    touch(2, engine::TouchPhase::Began, fire);
    touch(3, engine::TouchPhase::Began, otherIsStick ? look : stick);
    run(0.1);
    ASSERT_TRUE(controls->fire->held());

    touch(1, engine::TouchPhase::Ended, other);
    run(0.1);
    EXPECT_TRUE(controls->fire->held()) << "FIRE's finger is still down";
    if (otherIsStick) {
        // The look finger, now first in the list, still turns the view.
        const float yaw = controls->view->yaw();
        touch(3, engine::TouchPhase::Moved, look + glm::vec2(40.0f, 0.0f));
        frame();
        frame();
        EXPECT_LT(controls->view->yaw(), yaw - 1.0f) << "a slide right turns the view right";
    } else {
        EXPECT_GT(controls->movePad->move.y, 0.2f) << "the stick still walks forward";
    }

    touch(2, engine::TouchPhase::Ended, fire);
    run(0.1);
    EXPECT_FALSE(controls->fire->held()) << "FIRE's own finger lifted";
    touch(3, engine::TouchPhase::Ended, otherIsStick ? look : stick);
    run(0.1);
    EXPECT_EQ(controls->movePad->move, glm::vec2(0.0f));
    EXPECT_EQ((controls->lookPad->touch2Watch == TouchLogic::kNoTouch ? -1 : 0), -1);
}

INSTANTIATE_TEST_SUITE_P(Fingers, AnEarlierFingerLifts,
                         ::testing::Values(HeldControlCase{"TheStickFinger", "stick"},
                                           HeldControlCase{"TheLookFinger", "look"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taps on FIRE, each a press, however short: down for one frame (frames of a sixtieth of a
// second against physics steps of a fiftieth, so one in six has no step, and a tap in it was
// never heard when the buttons listened to the steps), or down and up within one frame.
struct TapCase {
    const char* name;
    bool liftedInTheSameFrame;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortTaps : public MissionTouchControlsTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ShortTaps, EveryTapOnFireIsAPress) {
    const glm::vec2 fire = centreOf("TouchFire");
    // The player's controls read the button's press in the frame of the tap or the next.
    int presses = 0;
    const auto frameCountingPresses = [&] {
        frame();
        if (controls->inputControl->firePress) ++presses;
    };
    for (int tap = 0; tap < 12; ++tap) {
        touch(4, engine::TouchPhase::Began, fire);
        if (!GetParam().liftedInTheSameFrame) frameCountingPresses();
        touch(4, engine::TouchPhase::Ended, fire);
        frameCountingPresses();
        EXPECT_FALSE(controls->fire->held()) << "tap " << tap;
        frameCountingPresses();
    }
    EXPECT_EQ(presses, 12);
}

INSTANTIATE_TEST_SUITE_P(Taps, ShortTaps,
                         ::testing::Values(TapCase{"DownForOneFrame", false},
                                           TapCase{"DownAndUpWithinOneFrame", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger that the platform cancels (a call coming in) sends no end: the button lets go all
// the same.
TEST_F(MissionTouchControlsTest, ACancelledFingerLetsGoOfFire) {
    touch(5, engine::TouchPhase::Began, centreOf("TouchFire"));
    run(0.1);
    ASSERT_TRUE(controls->fire->held());
    touch(5, engine::TouchPhase::Canceled, centreOf("TouchFire"));
    run(0.1);
    EXPECT_FALSE(controls->fire->held());
}

}  // namespace
}  // namespace game
