/*
 * Builds a guard from the kit's soldier parts, dresses him with the drawn figure, and checks that
 * the boxes are hidden and that the pose follows the brain. Guard does the assembly inside a scene
 * loader and loads that scene at once, so a test starts with a finished soldier and only has to
 * step frames before it reads the pose.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/SoldierPose.h"
#include "game/enemies/SoldierFigure.h"
#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/KitPrefabs.h"

namespace {

using Pose = game::art::SoldierPose::Pose;

struct Guard {
    engine::Engine engine;
    kit::SoldierParts parts;
    game::SoldierFigure* figure = nullptr;
    // The loader captures this and fills parts while loadSceneNow runs, so figure can only be
    // looked up afterwards. A Guard must stay at the address where it was built.
    explicit Guard(bool patrols) {
        engine.scenes().add("Yard", 0, [this, patrols](engine::Scene& s) {
            parts = kit::buildSoldier(s, "Guard", {0, 0, 0});
            // The patrol point is added before dressing; a single one is enough to make him walk a
            // round.
            if (patrols) parts.brain->patrolPoints.push_back(&s.createEntity("Post").transform());
            game::dressSoldier(*parts.root, *parts.brain, *parts.damage, "enemy", "assault_rifle");
        });
        engine.loadSceneNow("Yard");
        figure = parts.root->getComponent<game::SoldierFigure>();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
    }
};

TEST(SoldierFigure, ReplacesTheKitBoxesWithTheDrawnFigure) {
    Guard g(false);
    ASSERT_NE(g.figure, nullptr);
    ASSERT_NE(g.figure->pose, nullptr);
    engine::Entity* chest = g.parts.root->findChild("Chest");
    ASSERT_NE(chest, nullptr);
    // The kit's boxes stay in the entity tree and only their renderers are switched off; the drawn
    // figure hangs below the same chest.
    EXPECT_FALSE(chest->getComponent<engine::MeshRenderer>()->visible);
    EXPECT_FALSE(
        g.parts.root->findChild("Chest/Head")->getComponent<engine::MeshRenderer>()->visible);
    engine::Entity* figure = chest->findChild("Figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_NEAR(figure->transform().position().y, g.parts.root->transform().position().y, 1e-4f)
        << "the figure stands on the soldier's feet";
}

TEST(SoldierFigure, PoseFollowsWhatTheBrainDoes) {
    Guard walker(true);
    walker.run(3);
    EXPECT_EQ(walker.figure->pose->pose, Pose::Walk) << "a soldier on his round walks";
    // The patrol point is still in the list, so the change to Idle must come from the stop itself.
    walker.parts.brain->StopCharacter();
    walker.run(2);
    EXPECT_EQ(walker.figure->pose->pose, Pose::Idle) << "a stopped soldier stands";

    Guard sentry(false);
    sentry.run(3);
    EXPECT_EQ(sentry.figure->pose->pose, Pose::Idle) << "a guard with no round stands";
}

}  // namespace
