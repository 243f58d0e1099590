#include <gtest/gtest.h>

#include "KitSceneFixture.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace kit_test;

// A shot's flash is a brief star of light at the muzzle: see-through, bright when the shot
// leaves and dying away within its time, with nothing of it reaching back over the gun.
TEST(MuzzleFlash, ShowsWithTheShotFadesAndIsGoneWithinItsTime) {
    KitScene t;
    kit::WeaponBehavior& gun = t.gun();
    ASSERT_TRUE(gun.muzzleFlash);
    auto* flash = gun.muzzleFlash->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(flash && flash->mesh && flash->material);
    EXPECT_TRUE(flash->material->transparent);
    EXPECT_LE(flash->mesh->boundsMax.z, 0.0f) << "all of it ahead of the muzzle";
    EXPECT_FALSE(flash->visible) << "no shot yet";

    ASSERT_TRUE(t.shootAt({0.0f, 1.0f, -10.0f}));
    std::vector<float> seen;  // its opacity in each frame it shows
    for (int i = 0; i < 10; ++i) {
        t.engine.frame(kFrame);
        if (flash->visible) seen.push_back(flash->material->color.a);
    }
    ASSERT_GE(seen.size(), 2u) << "shown for a few frames";
    EXPECT_LE(static_cast<float>(seen.size()) * kFrame, gun.flashTime + kFrame);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_GT(seen.back(), 0.0f);
    EXPECT_FALSE(flash->visible) << "gone once its time is over";
}

}  // namespace
