/*
 * Spawns soldier and gunship figures into an engine's active scene, runs frames and reads joint
 * transforms back to see what the pose and spinner components did. Each test wakes the pending
 * entities straight after spawning, before it steps or inspects the figure. A pose is set on
 * SoldierPose, then frames run so that the joints have time to reach it before they are measured.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Gunship.h"
#include "game/art/Soldier.h"
#include "game/art/SoldierPose.h"
#include "game/art/Spinner.h"

namespace {

using game::art::SoldierPose;

class FiguresTest : public ::testing::Test {
  protected:
    engine::Engine world;
    engine::Scene& scene() { return world.activeScene(); }
    // Steps whole frames until the summed time reaches the given length, so a part frame is
    // rounded up: 0.02 s takes two frames, at t = 0 and t = 0.0167.
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) world.frame(1.0f / 60.0f);
    }
};

TEST_F(FiguresTest, SoldierHasItsJointsAndHoldsItsGun) {
    engine::Entity& s = game::art::spawnSoldier(scene(), "Soldier", "enemy", "assault_rifle");
    scene().wakePending();
    for (const char* joint : {"Body/Hips/Torso/Head", "Body/Hips/Torso/ArmL",
                              "Body/Hips/Torso/ArmR/Hand/Gun", "Body/Hips/LegL", "Body/Hips/LegR"})
        EXPECT_NE(s.transform().find(joint), nullptr) << joint;
    // A lower bound, so a figure may gain parts without breaking the test.
    EXPECT_GE(s.getComponentsInChildren<engine::MeshRenderer>().size(), 7u);
    // Standing: the head is about 1.6-1.9 m up.
    const float headY = s.transform().find("Body/Hips/Torso/Head")->position().y;
    EXPECT_GT(headY, 1.4f);
    EXPECT_LT(headY, 1.9f);
}

TEST_F(FiguresTest, PosesMoveTheLimbsAndDeathLaysTheBodyDown) {
    engine::Entity& s = game::art::spawnSoldier(scene(), "Soldier");
    scene().wakePending();
    auto* pose = s.getComponent<SoldierPose>();
    auto* arm = s.transform().find("Body/Hips/Torso/ArmR");
    auto* leg = s.transform().find("Body/Hips/LegL");
    auto* head = s.transform().find("Body/Hips/Torso/Head");
    run(0.2f);
    // Taken by value: a reference could follow the arm into the next pose and leave nothing to
    // compare.
    const glm::quat idleArm = arm->localRotation();

    pose->setPose(SoldierPose::Pose::Aim);
    run(0.1f);
    // Aiming brings the hand forward, ahead of the shoulder.
    const glm::vec3 hand = s.transform().find("Body/Hips/Torso/ArmR/Hand")->position();
    // Forward is negative z here, so a hand ahead of the shoulder has the smaller z.
    EXPECT_LT(hand.z, arm->position().z - 0.4f);
    // Multiplying by the inverse of the old rotation leaves just the turn between the two,
    // whatever its axis.
    EXPECT_GT(glm::angle(arm->localRotation() * glm::inverse(idleArm)), glm::radians(30.0f));

    pose->setPose(SoldierPose::Pose::Walk);
    run(0.15f);
    const glm::quat a = leg->localRotation();
    // The two samples must fall at different points of the swing. If 0.3 s came to a whole stride,
    // they would match, so a new walking pace can upset this check.
    run(0.3f);
    EXPECT_GT(glm::angle(leg->localRotation() * glm::inverse(a)), glm::radians(10.0f))
        << "legs swing";

    pose->setPose(SoldierPose::Pose::Death);
    run(1.5f);
    EXPECT_LT(head->position().y, 0.6f) << "lying on the ground";
    pose->fire();
    EXPECT_EQ(pose->pose, SoldierPose::Pose::Death) << "the dead do not shoot";

    // Lying still costs nothing, but a figure stood up again moves at once.
    pose->setPose(SoldierPose::Pose::Idle);
    run(0.1f);
    EXPECT_GT(head->position().y, 1.4f) << "standing again";
}

TEST_F(FiguresTest, PosesFreezeWhenTheGameIsPaused) {
    engine::Entity& s = game::art::spawnSoldier(scene(), "Soldier");
    scene().wakePending();
    auto* pose = s.getComponent<SoldierPose>();
    pose->setPose(SoldierPose::Pose::Walk);
    run(0.2f);
    world.time().timeScale = 0.0f;
    // Copied after time has stopped; frames still run below, and the comparison is exact, with no
    // tolerance.
    const glm::quat before = s.transform().find("Body/Hips/LegL")->localRotation();
    run(0.5f);
    EXPECT_EQ(s.transform().find("Body/Hips/LegL")->localRotation(), before);
}

TEST_F(FiguresTest, GunshipRotorsTurnUntilItIsWrecked) {
    engine::Entity& heli = game::art::spawnGunship(scene(), "Gunship");
    scene().wakePending();
    auto* rotor = heli.findChild("Rotor");
    ASSERT_NE(rotor, nullptr);
    ASSERT_NE(rotor->getComponent<game::art::Spinner>(), nullptr);
    const glm::quat before = rotor->transform().localRotation();
    world.frame(1.0f / 60.0f);
    const float turned =
        glm::degrees(glm::angle(rotor->transform().localRotation() * glm::inverse(before)));
    // One frame is 1/60 s, so a rate of 600 degrees per second would give 10 degrees. Measuring a
    // single frame keeps the turn small, as an angle between rotations cannot count full turns.
    EXPECT_NEAR(turned, rotor->getComponent<game::art::Spinner>()->degreesPerSecond / 60.0f, 0.5f);
    EXPECT_FALSE(heli.findChild("Wreck")->activeSelf());
    game::art::wreckGunship(heli);
    EXPECT_TRUE(heli.findChild("Wreck")->activeSelf());
    EXPECT_FALSE(rotor->activeSelf());
    EXPECT_FALSE(heli.getComponent<engine::MeshRenderer>()->visible);
}

}  // namespace
