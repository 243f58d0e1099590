#include <gtest/gtest.h>

#include "KitSceneFixture.h"
#include "engine/input/Input.h"

namespace {

using namespace kit_test;

engine::InputEvent key(const char* name, bool down) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Key;
    e.name = name;
    e.down = down;
    return e;
}

engine::InputEvent mouse(int button, bool down) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::MouseButton;
    e.index = button;
    e.down = down;
    return e;
}

TEST(InputControl, PressesLastOneFrameHoldsLastWhileHeld) {
    KitScene t;
    auto& in = *t.player.input;
    t.engine.input().push(mouse(0, true));
    t.engine.input().push(key("w", true));
    t.engine.frame(kFrame);
    EXPECT_TRUE(in.firePress);
    EXPECT_TRUE(in.fireHold);
    EXPECT_FLOAT_EQ(in.moveY, 1.0f);
    t.engine.frame(kFrame);
    EXPECT_FALSE(in.firePress);
    EXPECT_TRUE(in.fireHold);
    t.engine.input().push(mouse(0, false));
    t.engine.input().push(key("r", true));
    t.engine.input().push(key("3", true));
    t.engine.frame(kFrame);
    EXPECT_FALSE(in.fireHold);
    EXPECT_TRUE(in.reloadPress);
    EXPECT_EQ(in.selectWeapon, 3);
}

TEST(InputControl, AxesTurnTheViewAndADisabledControlKeepsWhatWasWritten) {
    KitScene t;
    auto& in = *t.player.input;
    engine::InputEvent look;
    look.kind = engine::InputEvent::Kind::Axis;
    look.name = "look x";
    look.value = 0.5f;
    t.engine.input().push(look);
    const float yaw = t.player.cameraControl->yaw();
    t.run(0.5f);
    EXPECT_FLOAT_EQ(in.lookX, 0.5f);
    // Looking right lowers the yaw (which grows to the left, about +Y).
    EXPECT_NEAR(yaw - t.player.cameraControl->yaw(),
                0.5f * t.player.cameraControl->lookSpeed * 0.5f, 2.0f);
    const glm::vec3 forward = t.player.cameraControl->transform().forward();
    EXPECT_GT(forward.x, 0.0f) << "from facing -Z, a look to the right faces +X";
    in.setEnabled(false);
    in.fireHold = true;
    in.lookX = 0.0f;
    t.engine.input().push(mouse(0, false));
    t.run(0.1f);
    EXPECT_TRUE(in.fireHold) << "the game's value stays while the control is off";
    EXPECT_FLOAT_EQ(in.lookX, 0.0f);
}

TEST(InputControl, TriggersWheelAndLookUpAsAGamepadAndMouseSendThem) {
    KitScene t({}, {{"Rifle"}, {"Sniper"}});
    auto& in = *t.player.input;
    auto axis = [&](const char* name, float value) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Axis;
        e.name = name;
        e.value = value;
        t.engine.input().push(e);
    };
    axis("fire", 1.0f);
    t.engine.frame(kFrame);
    EXPECT_TRUE(in.firePress);
    EXPECT_TRUE(in.fireHold);
    t.engine.frame(kFrame);
    EXPECT_FALSE(in.firePress) << "a held trigger presses once";
    EXPECT_TRUE(in.fireHold);
    axis("fire", 0.0f);
    // Looking up raises the view.
    axis("look y", 1.0f);
    const float pitch = t.player.cameraControl->pitch();
    t.run(0.1f);
    EXPECT_GT(t.player.cameraControl->pitch(), pitch + 5.0f);
    axis("look y", 0.0f);
    // The wheel steps through the knife and the guns, never to empty hands.
    engine::InputEvent wheel;
    wheel.kind = engine::InputEvent::Kind::MouseWheel;
    wheel.value = 1.0f;
    t.engine.input().push(wheel);
    t.run(0.5f);
    EXPECT_EQ(t.player.weapons->currentWeapon, 3);
    EXPECT_EQ(t.player.weapons->nextEntry(1), 1) << "past the last gun comes the knife";
    EXPECT_EQ(t.player.weapons->nextEntry(-1), 2);
}

}  // namespace

// A full-screen ad holds the screen: a click meant for its CLOSE button must not fire the gun
// behind it, keys must not walk the player, and touch controls add nothing either.
TEST(InputControl, UnderAFullScreenAdNothingReachesThePlayer) {
    KitScene t;
    auto& in = *t.player.input;
    in.afterRead = [](kit::InputControl& c) { c.firePress = c.fireHold = true; };
    const int loaded = t.gun().bulletsLeft;
    t.engine.setSuspended(true);
    t.engine.frame(kFrame);  // the ad covers the game from this frame on
    t.engine.input().push(mouse(0, true));
    t.engine.input().push(key("w", true));
    t.engine.frame(kFrame);
    EXPECT_FALSE(in.firePress);
    EXPECT_FALSE(in.fireHold);
    EXPECT_FLOAT_EQ(in.moveY, 0.0f);
    t.engine.input().push(mouse(0, false));
    t.engine.input().push(key("w", false));
    t.engine.setSuspended(false);
    in.afterRead = nullptr;
    t.run(0.5f);
    EXPECT_EQ(t.gun().bulletsLeft, loaded) << "a shot was fired under the ad";
}

// A tap whose press and release fall in one frame holds nothing, yet the automatic rifle
// in hand still fires its one round.
TEST(InputControl, ATapInsideOneFrameFiresTheAutomaticGunOnce) {
    KitScene t;
    ASSERT_FALSE(t.gun().semiAuto);
    const int loaded = t.gun().bulletsLeft;
    t.engine.input().push(mouse(0, true));
    t.engine.input().push(mouse(0, false));
    t.run(0.5f);
    EXPECT_EQ(t.gun().bulletsLeft, loaded - 1);
}
