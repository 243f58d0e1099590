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
    EXPECT_NEAR(t.player.cameraControl->yaw() - yaw,
                0.5f * t.player.cameraControl->lookSpeed * 0.5f, 2.0f);
    in.setEnabled(false);
    in.fireHold = true;
    in.lookX = 0.0f;
    t.engine.input().push(mouse(0, false));
    t.run(0.1f);
    EXPECT_TRUE(in.fireHold) << "the game's value stays while the control is off";
    EXPECT_FLOAT_EQ(in.lookX, 0.0f);
}

}  // namespace
