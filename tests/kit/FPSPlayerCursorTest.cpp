#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "kit/FPSPlayer.h"

namespace {

// The cursor is held for mouse look only while the player is in control.
TEST(FPSPlayerCursor, HeldWhilePlayingGivenBackWhenPausedCoveredOrGone) {
    engine::Engine engine;
    engine.scenes().add(
        "A", 0, [](engine::Scene& s) { s.createEntity("Player").addComponent<kit::FPSPlayer>(); });
    engine.loadSceneNow("A");
    auto* player = engine.findObjectOfType<kit::FPSPlayer>();
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.platform().cursorLocked());
    player->paused = true;
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(engine.platform().cursorLocked()) << "panels need the pointer";
    player->paused = false;
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.platform().cursorLocked());
    // A full-screen ad covers the game: its buttons need the pointer.
    engine.setSuspended(true);
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(engine.platform().cursorLocked()) << "the ad's buttons need the pointer";
    engine.setSuspended(false);
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(engine.platform().cursorLocked()) << "the game takes it back after the ad";
    player->entity().setActive(false);
    EXPECT_FALSE(engine.platform().cursorLocked()) << "leaving the player frees the mouse";
}

}  // namespace
