/*
 * Follows three things with a limited life: pooled copies, fading marks and the player, whose
 * death ends in a fade to a single callback. A last test keeps the third-person camera on its
 * circle. Time passes only through the fixture's frames, so each check is placed before, during or
 * after the change it looks for, and counters show that builders and callbacks run no more often
 * than they should.
 */
#include <gtest/gtest.h>

#include "KitSceneFixture.h"
#include "kit/DecalFader.h"
#include "kit/ObjectPool.h"

namespace {

using namespace kit_test;

TEST(ObjectPool, SpawnsHandOutTheOldestCopyAndReplaceDestroyedOnes) {
    kit::ObjectPool* pool = nullptr;
    KitScene t(
        [&](engine::Scene& s) { pool = &s.createEntity("Pool").addComponent<kit::ObjectPool>(); });
    int built = 0;
    const int marks = pool->registerObject(
        "Mark", [&](engine::Entity&) { ++built; }, 2);
    const int holes = pool->registerObject("Hole", {}, 1);
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(holes, 1);
    // Only numbers 0 and 1 were handed out, so 5 belongs to no registration and yields null;
    // callers have to check the result.
    EXPECT_EQ(pool->spawn(5, {}, {}), nullptr) << "unknown registration";
    engine::Entity* a = pool->spawn(marks, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::Entity* b = pool->spawn(marks, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::Entity* c = pool->spawn(marks, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    EXPECT_EQ(c, a) << "the third spawn reuses the first copy";
    EXPECT_EQ(built, 2);
    EXPECT_EQ(a->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(a->activeSelf());
    // A copy destroyed with the wall it was stuck to is made again when its turn comes.
    t.engine.destroy(*b);
    t.engine.frame(kFrame);
    EXPECT_EQ(pool->copies(marks), 1);
    // The first copy was reused by the third spawn, which leaves the destroyed second copy as the
    // next in turn. Its place is filled by a third build, bringing the count back to 2.
    engine::Entity* d = pool->spawn(marks, {4, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool->copies(marks), 2);
}

TEST(DecalFader, AMarkFadesAndSwitchesItsHolderOff) {
    engine::Entity* holder = nullptr;
    kit::DecalFader* fader = nullptr;
    KitScene t([&](engine::Scene& s) {
        holder = &s.createEntity("MarkHolder");
        fader = &s.createEntity("Mark", holder).addComponent<kit::DecalFader>();
        fader->visibleTime = 1.0f;
        fader->fadeTime = 1.0f;
    });
    fader->InitializeDecal();
    EXPECT_EQ(fader->parentObjTransform, &holder->transform());
    // One second fully visible plus half of the one-second fade leaves an alpha of 1 - 0.5 = 0.5.
    // The next run passes the 2-second total.
    t.run(1.5f);
    EXPECT_NEAR(fader->alpha(), 0.5f, 0.05f);
    t.run(0.6f);
    EXPECT_FALSE(holder->activeSelf());
}

TEST(PlayerDeath, ThePlayerDiesOnceAndTheFadeOutCallsTheGameOnce) {
    KitScene t;
    auto& player = *t.player.player;
    int faded = 0;
    player.onDeathFadedOut = [&] { ++faded; };
    player.ApplyDamage(60.0f, nullptr, false);
    EXPECT_FLOAT_EQ(player.hitPoints, 40.0f);
    EXPECT_FALSE(player.dead());
    player.ApplyDamage(60.0f, nullptr, false);
    // The second hit takes the last 40 points, so this one strikes a dead player and must not
    // start another death or a second fade.
    player.ApplyDamage(60.0f, nullptr, true);
    EXPECT_TRUE(player.dead());
    EXPECT_FALSE(t.player.input->enabled()) << "the controls stop";
    t.run(1.0f);
    EXPECT_EQ(faded, 0);
    EXPECT_GT(player.fadeAmount(), 0.3f);
    t.run(1.2f);
    EXPECT_EQ(faded, 1);
    t.run(1.0f);
    // The callback comes between 1.0 and 2.2 seconds after death; the extra second shows that it
    // does not repeat.
    EXPECT_EQ(faded, 1);
}

TEST(CameraControl, ThirdPersonCirclesThePlayerWithLookX) {
    KitScene t;
    auto& cam = *t.player.cameraControl;
    auto& input = *t.player.input;
    // An enabled control would overwrite lookX with its own reading each frame, and the camera
    // would not keep turning.
    input.setEnabled(false);
    cam.thirdPerson = true;
    input.lookX = 0.35f;
    input.lookY = 0.0f;
    t.run(0.1f);
    const glm::vec3 first = cam.transform().position();
    t.run(1.0f);
    const glm::vec3 later = cam.transform().position();
    const glm::vec3 centre = t.player.root->transform().position();
    // Only x and z are measured, since the camera's height is not part of the circle's radius.
    EXPECT_NEAR(glm::length(glm::vec2(first.x - centre.x, first.z - centre.z)),
                cam.thirdPersonDistance, 0.01f);
    EXPECT_NEAR(glm::length(glm::vec2(later.x - centre.x, later.z - centre.z)),
                cam.thirdPersonDistance, 0.01f);
    EXPECT_GT(glm::distance(first, later), 1.0f) << "it moved round";
}

}  // namespace
