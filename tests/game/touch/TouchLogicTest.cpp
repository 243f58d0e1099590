/*
 * Drives a real engine with synthetic touches, one frame at a time, and checks which messages
 * reach the listeners or what angles a look pad ends with. A test queues events with touch() and
 * then runs frames(), which lets the dispatcher work through them. The listeners on the box and on
 * the picture append to one shared list, so it shows the order of messages across both receivers.
 * The later fixture reuses the same scene but switches the dispatcher off, because the look pad
 * dispatches touches itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/touch/Camera_Rotation.h"
#include "game/touch/TouchLogic.h"

namespace game {
namespace {

// Writes down every message it hears, with the touch that sent it.
class Listener : public engine::Component {
  public:
    // Borrowed from the fixture. The handlers read this pointer when a message arrives, not when
    // they are registered, so it may be set after addComponent returns but must be set before the
    // first touch.
    std::vector<std::string>* heard = nullptr;
    void onCreated() override {
        // Registers all twelve names on whichever entity holds the listener. A message sent to the
        // wrong entity, or to both, therefore shows up as a wrong or extra entry instead of
        // passing unheard.
        for (int row = 0; row < 4; ++row)
            for (const char* name : {touchMessages::kOnPicture[row], touchMessages::kAnywhere[row],
                                     touchMessages::kInScene[row]})
                onMessage(name, [this, name] {
                    // The index is read while the message is being handled, so the suffix proves
                    // that currTouch was already set when the message was sent.
                    heard->push_back(std::string(name) + "#" +
                                     std::to_string(TouchLogic::currTouch));
                });
    }
};

// A camera looking down -z at a box, and a dispatcher whose picture covers the left half of
// the 1280x720 screen.
class TouchTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    std::vector<std::string> heard;
    engine::Entity* pad = nullptr;

    void SetUp() override {
        engine.scenes().add("Touch", 0, [this](engine::Scene& s) {
            engine::Entity& cam = s.createEntity("Camera");
            cam.setTag("MainCamera");
            cam.addComponent<engine::Camera>();
            // The box is 4 wide and centred 10 units ahead, so it fills only the middle of the
            // view; touches near the screen's edges miss it.
            engine::Entity& box = s.createEntity("Box");
            box.transform().setPosition({0.0f, 0.0f, -10.0f});
            box.addComponent<engine::BoxCollider>().size = glm::vec3(4.0f);
            box.addComponent<Listener>().heard = &heard;
            engine::Entity& canvas = engine::ui::canvas(s);
            // The centre sits at 0.25 x 1280 = 320 and the width is 640, so the picture spans x
            // from 0 to 640. That puts 630 on it and 650 off it, while both are close enough to
            // the centre at 640 to hit the box.
            pad = &engine::ui::panel(canvas, "Pad", {0.25f, 0.5f}, {0, 0}, {640, 720});
            pad->addComponent<TouchLogic>();
            pad->addComponent<Listener>().heard = &heard;
        });
        ASSERT_TRUE(engine.loadSceneNow("Touch"));
        frames(1);
    }
    // The expected drag angles rest on this frame length: another value would change how many
    // physics steps a frame runs, and with them the degrees turned.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 50);  // one physics step a frame
    }
    // Queues one event with a position in pixels. `finger` names the finger itself; messages carry
    // the touch's place in the list, which differs once an earlier finger has lifted.
    void touch(int finger, engine::TouchPhase phase, glm::vec2 at) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Touch;
        e.index = finger;
        e.phase = phase;
        e.position = at;
        engine.input().push(e);
    }
};

TEST_F(TouchTest, NoTouchSendsNothingAndLeavesTheLastIndex) {
    touch(0, engine::TouchPhase::Began, {630, 360});
    touch(1, engine::TouchPhase::Began, {900, 360});
    frames(1);
    // Touches that end are still dispatched in that frame, one after the other, so the index is
    // left at 1, the last one handled.
    touch(0, engine::TouchPhase::Ended, {630, 360});
    touch(1, engine::TouchPhase::Ended, {900, 360});
    frames(1);
    ASSERT_EQ(TouchLogic::currTouch, 1);
    heard.clear();
    frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(TouchLogic::currTouch, 1);
}

TEST_F(TouchTest, ATouchOnThePictureOverTheBoxSendsAllThreeInOrder) {
    // Left half: on the picture; the centre of the screen looks at the box.
    touch(0, engine::TouchPhase::Began, {630, 360});
    frames(1);
    // The spelling matters: the began message has "AnyWhere" with a capital W, while moved, stayed
    // and ended use "Anywhere".
    EXPECT_EQ(heard, (std::vector<std::string>{"OnTouchBegan#0", "OnTouchBeganAnyWhere#0",
                                               "OnTouchBegan3D#0"}));
}

TEST_F(TouchTest, ATouchOffThePictureStillSendsAnywhereAndScene) {
    touch(0, engine::TouchPhase::Began, {650, 360});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnTouchBeganAnyWhere#0", "OnTouchBegan3D#0"}));
    heard.clear();
    touch(0, engine::TouchPhase::Moved, {1200, 700});  // off the box too
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnTouchMovedAnywhere#0"}));
}

TEST_F(TouchTest, TwoTouchesAreDispatchedOneAfterTheOther) {
    touch(0, engine::TouchPhase::Began, {100, 100});
    touch(1, engine::TouchPhase::Began, {1200, 100});
    // Touch 0 is on the picture and touch 1 is not, and neither is over the box. All messages of
    // touch 0 come before the one of touch 1.
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnTouchBegan#0", "OnTouchBeganAnyWhere#0",
                                               "OnTouchBeganAnyWhere#1"}));
    heard.clear();
    // No new event is pushed, yet both fingers are still down, so this frame reports them as
    // stayed.
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnTouchStayed#0", "OnTouchStayedAnywhere#0",
                                               "OnTouchStayedAnywhere#1"}));
}

TEST_F(TouchTest, ACanceledTouchSendsNothing) {
    touch(0, engine::TouchPhase::Began, {100, 100});
    frames(1);
    // Drops the began messages, so that the list holds only what the canceled frame sends.
    heard.clear();
    touch(0, engine::TouchPhase::Canceled, {100, 100});
    frames(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, APausedGameDispatchesNothing) {
    engine.time().timeScale = 0.0f;
    touch(0, engine::TouchPhase::Began, {100, 100});
    // Two frames, so that neither the start of the touch nor its staying down gets through while
    // time stands still.
    frames(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TouchTest, ThePhasesCarryTheirOwnNames) {
    touch(0, engine::TouchPhase::Began, {100, 100});
    frames(1);
    touch(0, engine::TouchPhase::Moved, {110, 100});
    frames(1);
    touch(0, engine::TouchPhase::Ended, {110, 100});
    frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnTouchBegan#0", "OnTouchBeganAnyWhere#0",
                                               "OnTouchMoved#0", "OnTouchMovedAnywhere#0",
                                               "OnTouchEnded#0", "OnTouchEndedAnywhere#0"}));
}

// The look pad over the left half, turning an object.
class LookPadTest : public TouchTest {
  protected:
    Camera_Rotation* look = nullptr;
    engine::Entity* turned = nullptr;

    void SetUp() override {
        TouchTest::SetUp();
        // Left enabled, it would send each message a second time and write the same static index.
        pad->getComponent<TouchLogic>()->setEnabled(false);  // the pad dispatches for itself
        turned = &engine.activeScene().createEntity("Turned");
        turned->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
        engine.activeScene().wakePending();
        look = &pad->addComponent<Camera_Rotation>();
        look->player = &turned->transform();
        // Called by hand because the component joins a scene that has already started. `player` is
        // set first, so the call already sees the object to turn.
        look->onSceneStarted();
        frames(1);
    }
    // `by` is the movement per step, not the whole way: from (300, 300) by (5, 0) in 2 steps
    // visits x = 305 and 310. Each move gets its own frame and so its own physics step. The finger
    // is still down on return, so a caller must send Ended before starting another drag with it.
    void drag(glm::vec2 from, glm::vec2 by, int steps) {
        touch(0, engine::TouchPhase::Began, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            touch(0, engine::TouchPhase::Moved, from + by * static_cast<float>(i));
            frames(1);
        }
    }
};

// The pad's angles after a drag: each step moves the finger `by` pixels, and one physics step
// of 0.02 s turns by 0.02 x pixels x rotateSpeed degrees.
struct DragCase {
    const char* name;
    float rotateSpeed;
    // Either 1 or -1. In spite of the name of the field it is copied to, -1 flips the yaw as well
    // as the pitch.
    int invert;
    glm::vec2 by;
    int steps;
    // Degrees. Dragging up lowers the pitch and dragging right raises the yaw.
    float pitch, yaw;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class LookDragTest : public LookPadTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(LookDragTest, TheViewTurnsBySensitivityWithinThePitchLimit) {
    look->rotateSpeed = GetParam().rotateSpeed;
    look->invertPitch = GetParam().invert;
    drag({300, 300}, GetParam().by, GetParam().steps);
    EXPECT_NEAR(look->pitch, GetParam().pitch, 1e-3f);
    EXPECT_NEAR(look->yaw, GetParam().yaw, 1e-3f);
    EXPECT_NEAR(turned->transform().eulerAngles().z, 0.0f, 1e-3f) << "the roll is always reset";
}

// Moving 5 pixels at speed 100 gives 0.02 x 5 x 100 = 10 degrees a step, so two steps give 20. The
// long drags move 20 pixels, or 40 degrees a step, and would reach 400 after ten steps without the
// limit of 80. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drags, LookDragTest,
    ::testing::Values(DragCase{"RightTurnsRight", 100.0f, 1, {5, 0}, 2, 0.0f, 20.0f},
                      DragCase{"UpLooksUp", 100.0f, 1, {0, 5}, 2, -20.0f, 0.0f},
                      DragCase{"HalfTheSensitivity", 50.0f, 1, {5, 0}, 2, 0.0f, 10.0f},
                      DragCase{"InvertTurnsBothAxes", 100.0f, -1, {5, 5}, 1, 10.0f, -10.0f},
                      DragCase{"LongDragUpStopsAtTheLimit", 100.0f, 1, {0, 20}, 10, -80.0f, 0.0f},
                      DragCase{
                          "LongDragDownStopsAtTheLimit", 100.0f, 1, {0, -20}, 10, 80.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookPadTest, ALookedUpViewPointsUpAndATurnRightPointsRight) {
    // This brings the pitch to -20 degrees, and sin 20 is about 0.34, just above the 0.3 asked
    // for.
    drag({300, 300}, {0, 5}, 2);
    EXPECT_GT(turned->transform().forward().y, 0.3f);
    // Lifts the finger where the drag left it. Running two frames lets the ended touch leave the
    // list before the same finger starts again.
    touch(0, engine::TouchPhase::Ended, {300, 310});
    frames(2);
    // The downward part takes the pitch from -20 back to 0 while the yaw reaches 20, so the view
    // is level again and points right by about 0.34.
    drag({300, 300}, {5, -5}, 2);
    EXPECT_GT(turned->transform().forward().x, 0.3f);
}

TEST_F(LookPadTest, ADragThatStartsOffThePadTurnsNothing) {
    // The finger reaches x = 600, 500 and 400, well inside the pad, but only a touch that begins
    // on the pad is watched. No turn is ever applied, so the exact comparisons with 0 hold.
    drag({900, 300}, {-100, 0}, 5);  // slides into the pad from the right half
    EXPECT_EQ(look->touch2Watch, TouchLogic::kNoTouch);
    EXPECT_EQ(look->yaw, 0.0f);
    EXPECT_EQ(turned->transform().eulerAngles().y, 0.0f);
}

TEST_F(LookPadTest, TheLookFollowsATouchByItsPlaceInTheList) {
    touch(0, engine::TouchPhase::Began, {900, 300});  // a finger elsewhere, index 0
    touch(1, engine::TouchPhase::Began, {300, 300});  // the finger on the pad, index 1
    frames(1);
    EXPECT_EQ(look->touch2Watch, 1);
    touch(0, engine::TouchPhase::Ended, {900, 300});
    frames(1);
    EXPECT_EQ(look->touch2Watch, 1) << "the ended touch was index 0";
    // The first finger has left the list, so the one on the pad ends as index 0: the look
    // still watches index 1, where no touch is, and turns nothing until a finger starts again.
    touch(1, engine::TouchPhase::Ended, {300, 300});
    frames(2);
    EXPECT_EQ(look->touch2Watch, 1);
    // The new touch is alone in the list, so it gets index 0, and beginning on the pad replaces
    // the stale index 1.
    drag({300, 300}, {5, 0}, 2);
    EXPECT_EQ(look->touch2Watch, 0);
    EXPECT_GT(look->yaw, 0.0f);
}

}  // namespace
}  // namespace game
