/*
 * Checks the timed hand-over from the first camera rig to the second, and the call that goes
 * straight to the third. SetUp loads a scene with the rigs and the component under test; each test
 * then steps the engine by frames and reads which rigs are active.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/core/SceneNames.h"
#include "game/touch/CameraSwitching.h"

namespace game {
namespace {

// A sequence of three camera rigs under one parent; the first is live when the scene starts.
class CameraSwitchingTest : public ::testing::Test {
  protected:
    // The builder below fills the pointers that follow, so they are null until the scene is
    // loaded.
    engine::Engine engine;
    engine::Entity* rigs[3] = {};
    CameraSwitching* switching = nullptr;

    void SetUp() override {
        engine.scenes().add("2", standalone::position(2), [this](engine::Scene& s) {
            engine::Entity& cameras = s.createEntity("Cameras");
            for (int i = 0; i < 3; ++i) {
                rigs[i] = &s.createEntity("Rig" + std::to_string(i), &cameras);
                rigs[i]->setActive(i == 0);
            }
            switching = &s.createEntity("Director").addComponent<CameraSwitching>();
            switching->Cameras = &cameras;
        });
        ASSERT_TRUE(engine.loadSceneNow("2"));
    }
    void seconds(float s) {
        // Adding 0.5 rounds to whole frames: 1.4 s gives 84 and a further 0.2 s makes 96, either
        // side of the 90 frames in 1.5 s.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.frame(1.0f / 60);
    }
    void expectLive(bool r0, bool r1, bool r2) {
        EXPECT_EQ(rigs[0]->activeSelf(), r0);
        EXPECT_EQ(rigs[1]->activeSelf(), r1);
        EXPECT_EQ(rigs[2]->activeSelf(), r2);
    }
};

TEST_F(CameraSwitchingTest, TheSecondRigTakesOverOneAndAHalfSecondsIn) {
    seconds(1.4f);
    expectLive(true, false, false);
    seconds(0.2f);
    expectLive(false, true, false);
}

TEST_F(CameraSwitchingTest, TheThirdRigLeavesOnlyItselfLive) {
    // With two rigs on, the call has to switch off both.
    rigs[1]->setActive(true);
    switching->EnableThirsCam();
    expectLive(false, false, true);
    // The scheduled hand-over still comes and brings the second rig back.
    seconds(1.6f);
    expectLive(false, true, true);
}

TEST_F(CameraSwitchingTest, APausedGameNeverHandsOver) {
    // Frames still run, 180 of them, but scaled time stands still.
    engine.time().timeScale = 0.0f;
    seconds(3.0f);
    expectLive(true, false, false);
}

TEST_F(CameraSwitchingTest, FewerThanThreeRigsIsNoFault) {
    // Two children remain: the first is still switched off, and there is no third to switch on.
    rigs[2]->transform().setParent(nullptr);
    switching->EnableThirsCam();
    expectLive(false, false, false);
}

}  // namespace
}  // namespace game
