/*
 * Lets the bot play the range scene for a simulated minute, then checks that all five soldiers are
 * dead, the player lives and the fire button was seen held.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/bot/AutoPlay.h"
#include "game/scenes/GameScenes.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(AutoPlay, ClearsTheTrainingRangeThroughTheInputLayer) {
    engine::Engine engine;
    engine.scenes().add("Range", 20, game::buildRangeScene);
    game::bot::AutoPlay::install(engine);
    ASSERT_TRUE(engine.loadSceneNow("Range"));
    auto* player = kit::FPSPlayer::find(engine);
    ASSERT_NE(player, nullptr);
    int framesFiring = 0;
    // 3600 frames of 1/60 s make 60 seconds of game time. There is no early exit, so the player
    // must also survive after the last kill.
    for (int i = 0; i < 60 * 60; ++i) {
        engine.frame(kFrame);
        if (engine.input().getMouseButton(0)) ++framesFiring;
    }
    const auto soldiers = engine.findObjectsOfType<kit::CharacterDamage>();
    ASSERT_EQ(soldiers.size(), 5u);
    for (const kit::CharacterDamage* s : soldiers) EXPECT_TRUE(s->dead()) << s->entity().name();
    EXPECT_GT(framesFiring, 0) << "the trigger was pulled through the input layer";
    EXPECT_FALSE(player->dead());
}

}  // namespace
