/*
 * Checks three helpers in an otherwise empty scene: a probe that tells whether a camera sees an
 * object, a gun that keeps facing the player, and a controller that puts a character's hands on
 * grip points after its animation. SightAndGripTest owns the engine and loads the scene; the
 * fixtures derived from it add parameters or a character builder. A test creates its entities and
 * wires the components' public fields first, then runs frames so that the components act, and last
 * reads transforms, fields or the engine log.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SceneNames.h"
#include "game/enemies/CameraVisibleObjects.h"
#include "game/enemies/ClipAnimation.h"
#include "game/enemies/GunsLookAtPlayer.h"
#include "game/enemies/IkControllerScientist.h"

namespace game {
namespace {

// An empty level scene; each test puts in it the camera, enemy, gun or character it needs.
class SightAndGripTest : public ::testing::Test {
  protected:
    engine::Engine engine;

    void SetUp() override {
        // The scene loader does nothing, so whatever is in the scene was put there by the test or
        // the engine.
        engine.scenes().add("2", standalone::position(2), [](engine::Scene&) {});
        // A failed load is fatal here, and GoogleTest then skips the test body, which could not
        // work without an active scene.
        ASSERT_TRUE(engine.loadSceneNow("2"));
    }
    engine::Scene& scene() { return engine.activeScene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    // A solid one-metre block that shows on screen.
    engine::Entity& block(const std::string& name, glm::vec3 at) {
        engine::Entity& e = scene().createEntity(name);
        e.transform().setPosition(at);
        // The mesh gets only its bounds, half a metre to each side of the origin; no vertices are
        // filled in.
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->boundsMin = glm::vec3(-0.5f);
        mesh->boundsMax = glm::vec3(0.5f);
        e.addComponent<engine::MeshRenderer>().mesh = mesh;
        e.addComponent<engine::BoxCollider>();
        return e;
    }
};

// One row of the sight test. The enemy's place and an optional blocker go in; the result of
// IsInView and the expected log text come out.
struct SightCase {
    std::string name;
    glm::vec3 enemyAt;
    std::string blocker;  // empty: nothing between
    std::string blockerTag;
    bool visible;
    std::string logged;  // empty: nothing logged
};
// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& o, const SightCase& c) {
    return o << c.name;
}

class SightTest : public SightAndGripTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, TheProbeSeesTheEnemyOrLogsWhyNot) {
    const SightCase& c = GetParam();
    engine::Entity& eye = scene().createEntity("Eye");
    eye.addComponent<engine::Camera>();
    engine::Entity& enemy = block("Enemy1", c.enemyAt);
    if (!c.blocker.empty()) {
        // The blocker stands halfway to the enemy, since the rows that use one put the enemy at z
        // = -10 and the camera is at the origin.
        engine::Entity& wall = block(c.blocker, {0.0f, 0.0f, -5.0f});
        if (!c.blockerTag.empty()) wall.setTag(c.blockerTag);
    }
    auto& probe = eye.addComponent<CameraVisibleObjects>();
    probe.check = &enemy;
    frames(2);
    // The test never assigns cam, so the probe has to find the camera on its own entity.
    ASSERT_EQ(probe.cam, eye.getComponent<engine::Camera>());
    EXPECT_EQ(probe.IsInView(eye, enemy), c.visible);
    if (c.logged.empty()) {
        // Searching for the bare name is enough, because it is part of every message that the
        // other rows expect.
        EXPECT_FALSE(engine.log().contains("Enemy1"));
    } else {
        // Every frame the enemy is not seen says so once.
        EXPECT_GE(engine.log().count(c.logged), 2u);
    }
}

// OffScreen puts the enemy 60 m to the side at a depth of 10 m, about 80 degrees off the view
// axis. The blocker's tag chooses the message: an untagged wall and one tagged Flesh are reported
// differently. A blocker that shares the enemy's name counts as the enemy itself, so the last row
// is visible although another entity stands in the way. The texts are matched as they stand,
// double space included.
INSTANTIATE_TEST_SUITE_P(
    Cases, SightTest,
    ::testing::Values(SightCase{"InView", {0, 0, -10}, "", "", true, ""},
                      SightCase{"Behind", {0, 0, 10}, "", "", false, "Behind: Enemy1"},
                      SightCase{"OffScreen", {60, 0, -10}, "", "", false, "OutOfBounds: Enemy1"},
                      SightCase{"BehindAWall",
                                {0, 0, -10},
                                "Wall",
                                "",
                                false,
                                "Enemy1 occluded hurdel between cam n enemy  Wall"},
                      SightCase{"BehindASoldier",
                                {0, 0, -10},
                                "Soldier2",
                                "Flesh",
                                false,
                                "Enemy1 occluded by Soldier2"},
                      SightCase{"BlockerOfTheSameName", {0, 0, -10}, "Enemy1", "", true, ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(SightAndGripTest, AnEnemyBehindTheCameraIsNotCheckedForCover) {
    engine::Entity& eye = scene().createEntity("Eye");
    eye.addComponent<engine::Camera>();
    engine::Entity& enemy = block("Enemy1", {0, 0, 10});
    // The wall stands between the camera and the enemy at z = 10, where a check for cover would
    // meet it. A log without "occluded" shows that the probe stopped once it found the enemy
    // behind the camera.
    block("Wall", {0, 0, 5}).setTag("Flesh");
    auto& probe = eye.addComponent<CameraVisibleObjects>();
    probe.check = &enemy;
    frames(1);
    EXPECT_TRUE(engine.log().contains("Behind: Enemy1"));
    EXPECT_FALSE(engine.log().contains("occluded"));
}

TEST_F(SightAndGripTest, AKilledEnemyIsNoLongerWatched) {
    engine::Entity& eye = scene().createEntity("Eye");
    eye.addComponent<engine::Camera>();
    engine::Entity& enemy = block("Enemy1", {0, 0, 10});
    auto& probe = eye.addComponent<CameraVisibleObjects>();
    probe.check = &enemy;
    frames(1);
    EXPECT_GE(engine.log().count("Behind: Enemy1"), 1u);
    // Destruction is deferred: the entity lives through the next frame, in which the probe may
    // still report it.
    engine.destroy(enemy);
    frames(1);  // it goes at the end of this frame
    // The baseline is taken after that last frame, so a final report in it does not count against
    // the probe.
    const size_t seen = engine.log().count("Behind: Enemy1");
    frames(3);
    // The test never clears probe.check, so the probe itself has to cope with a target that is
    // gone.
    EXPECT_EQ(engine.log().count("Behind: Enemy1"), seen);
}

// One starting place for the player; the gun's own place is fixed in the test.
struct AimCase {
    std::string name;
    glm::vec3 playerAt;
};
std::ostream& operator<<(std::ostream& o, const AimCase& c) {
    return o << c.name;
}

class AimTest : public SightAndGripTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTest, TheGunTurnsToThePlayerAndFollowsHim) {
    engine::Entity& player = scene().createEntity("Player");
    player.transform().setPosition(GetParam().playerAt);
    engine::Entity& gun = scene().createEntity("Gun");
    gun.transform().setPosition({1.0f, 1.5f, 2.0f});
    gun.addComponent<GunsLookAtPlayer>().Player = &player.transform();
    // The cosine of the angle between the gun's forward axis and the line to the player. A value
    // above 0.999 means less than about 2.6 degrees off. Positions are read on each call, so it
    // can be used again after the player moves.
    auto aimsAtPlayer = [&] {
        const glm::vec3 to =
            glm::normalize(player.transform().position() - gun.transform().position());
        return glm::dot(gun.transform().forward(), to);
    };
    frames(1);
    EXPECT_GT(aimsAtPlayer(), 0.999f);
    // The shift goes sideways and in depth, for example from (1, 1.5, -20) to (-5, 1.5, -17). A
    // single frame must be enough to follow it, so a gun that eased slowly round would fail.
    player.transform().setPosition(GetParam().playerAt + glm::vec3(-6.0f, 0.0f, 3.0f));
    frames(1);
    EXPECT_GT(aimsAtPlayer(), 0.999f);
}

// The places surround the gun at (1, 1.5, 2). Ahead and Behind lie on its z axis and call for
// opposite headings; the other two also need it to pitch down or up.
INSTANTIATE_TEST_SUITE_P(Places, AimTest,
                         ::testing::Values(AimCase{"Ahead", {1, 1.5f, -20}},
                                           AimCase{"Behind", {1, 1.5f, 30}},
                                           AimCase{"LeftAndBelow", {-15, 0, 2}},
                                           AimCase{"RightAndAbove", {12, 9, -4}}),
                         [](const auto& info) { return info.param.name; });

// Stands in for the clips: poses the hands somewhere else every frame.
class PoseHands : public engine::Component {
  public:
    // Both pointers must be set before the first frame, because update uses them without a check;
    // character() fills them as soon as it adds the component.
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    // Writes the same local pose on every update. A hand found on its grip was therefore moved by
    // the controller afterwards, and a hand left alone still has these numbers.
    void update() override {
        left->setLocalPosition({-0.3f, 0.4f, 0.1f});
        right->setLocalPosition({0.0f, -0.6f, 0.2f});
    }
};

// A character as the figure builder makes it: root, one figure child, its bones.
struct Character {
    // These pointers are borrowed: the scene creates the entities and they are valid only while it
    // lives.
    engine::Entity* root = nullptr;
    engine::Entity* figure = nullptr;
    engine::Transform* armL = nullptr;
    engine::Transform* hand = nullptr;
};

class GripTest : public SightAndGripTest {
  protected:
    // Builds the bone tree that the controller searches. No test hands it any bones: it has to
    // pick ArmL as the left hand and Hand, one level below ArmR, as the right. With animated false
    // neither the animation nor the posing component is added, which gives the case where the
    // hands must stay put.
    Character character(bool animated) {
        Character c;
        c.root = &scene().createEntity("Scientist");
        // The root is away from the origin, so mixing up local and world positions would show as a
        // miss.
        c.root->transform().setPosition({3.0f, 0.0f, -4.0f});
        c.figure = &scene().createEntity("Figure", c.root);
        engine::Entity& body = scene().createEntity("Body", c.figure);
        engine::Entity& hips = scene().createEntity("Hips", &body);
        engine::Entity& torso = scene().createEntity("Torso", &hips);
        c.armL = &scene().createEntity("ArmL", &torso).transform();
        engine::Entity& armR = scene().createEntity("ArmR", &torso);
        c.hand = &scene().createEntity("Hand", &armR).transform();
        if (animated) {
            c.root->addComponent<ClipAnimation>();
            auto& pose = c.root->addComponent<PoseHands>();
            pose.left = c.armL;
            pose.right = c.hand;
        }
        return c;
    }
    engine::Transform& grip(const std::string& name, glm::vec3 at, glm::vec3 euler) {
        engine::Entity& e = scene().createEntity(name);
        e.transform().setPosition(at);
        e.transform().setEulerAngles(euler);
        return e.transform();
    }
    // Compares in world space, since a grip is a free entity while a hand hangs deep in the bone
    // tree. The forward axes may differ by about 0.8 degrees.
    static void expectOn(const engine::Transform& hand, const engine::Transform& grip) {
        EXPECT_LT(glm::distance(hand.position(), grip.position()), 1e-4f);
        EXPECT_GT(glm::dot(hand.forward(), grip.forward()), 0.9999f);
    }
};

TEST_F(GripTest, BothHandsEndOnTheirGripsAfterTheAnimationPosedThem) {
    Character c = character(true);
    engine::Transform& left = grip("GripL", {2.5f, 1.2f, -4.6f}, {0, 40, 0});
    engine::Transform& right = grip("GripR", {3.4f, 1.1f, -4.7f}, {-20, -30, 0});
    auto& ik = c.root->addComponent<IkControllerScientist>();
    ik.leftHandSetting = &left;
    ik.RightHandSetting = &right;
    // The hands are posed afresh in each of these frames, so the controller must win in the last
    // one too and not just once at the start.
    frames(3);
    EXPECT_EQ(ik.leftHand, c.armL);
    EXPECT_EQ(ik.rightHand, c.hand);
    expectOn(*c.armL, left);
    expectOn(*c.hand, right);
    // A hand that has a grip is pulled all the way, with weight 1, so nothing of the animated pose
    // is blended in.
    EXPECT_EQ(ik.leftPositionWeight, 1.0f);
    EXPECT_EQ(ik.rightRotationWeight, 1.0f);
}

TEST_F(GripTest, OnTheFigureItFindsTheAnimationOnTheCharacterAbove) {
    Character c = character(true);
    engine::Transform& right = grip("GripR", {3.4f, 1.1f, -4.7f}, {0, 90, 0});
    // The controller sits on the figure while the animation is on the root above it, so it must
    // search upwards for it.
    auto& ik = c.figure->addComponent<IkControllerScientist>();
    ik.RightHandSetting = &right;
    frames(2);
    EXPECT_NE(ik.AnimatorComponent, nullptr);
    expectOn(*c.hand, right);
}

TEST_F(GripTest, AHandWithoutAGripKeepsItsAnimatedPose) {
    Character c = character(true);
    engine::Transform& right = grip("GripR", {3.4f, 1.1f, -4.7f}, {0, 0, 0});
    auto& ik = c.root->addComponent<IkControllerScientist>();
    ik.RightHandSetting = &right;
    frames(2);
    // leftHandSetting was left unset, so the left hand still has the exact local position that
    // PoseHands writes, and its weight stays 0.
    EXPECT_LT(glm::distance(c.armL->localPosition(), glm::vec3(-0.3f, 0.4f, 0.1f)), 1e-5f);
    EXPECT_EQ(ik.leftPositionWeight, 0.0f);
    expectOn(*c.hand, right);
}

TEST_F(GripTest, WithoutAnAnimationNoHandIsMoved) {
    Character c = character(false);
    engine::Transform& right = grip("GripR", {3.4f, 1.1f, -4.7f}, {0, 0, 0});
    auto& ik = c.root->addComponent<IkControllerScientist>();
    ik.RightHandSetting = &right;
    const glm::vec3 before = c.hand->position();
    frames(2);
    // Exact equality is right here: nothing should write to the hand at all, so there is no
    // rounding to allow for.
    EXPECT_EQ(c.hand->position(), before);
}

}  // namespace
}  // namespace game
