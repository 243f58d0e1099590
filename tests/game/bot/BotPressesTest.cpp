/*
 * Checks that a route set on one engine's BotPresses takes the presses before they become keys
 * there, while a second engine is untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/bot/BotPresses.h"

namespace game::bot {
namespace {

// The finger bot takes one world's presses; a bot in another world still presses keys.
TEST(BotPresses, ARouteTakesOnlyItsOwnWorldsPressesUntilItIsCleared) {
    engine::Engine touch, keyboard;
    std::vector<std::string> taken;
    BotPresses::of(touch).route([&taken](const engine::InputEvent& e) {
        taken.push_back(e.name);
        return true;
    });
    BotPresses::of(touch).key("w", true);
    BotPresses::of(keyboard).key("w", true);
    touch.frame(1.0f / 60);
    keyboard.frame(1.0f / 60);
    // Exactly one entry: the same key pressed in the other world must not show up here.
    EXPECT_EQ(taken, std::vector<std::string>{"w"});
    EXPECT_FALSE(touch.input().getKey("w"));
    EXPECT_TRUE(keyboard.input().getKey("w"));

    // An empty function clears the route, so the next press reaches the input again.
    BotPresses::of(touch).route(nullptr);
    BotPresses::of(touch).key("s", true);
    touch.frame(1.0f / 60);
    EXPECT_TRUE(touch.input().getKey("s"));
    EXPECT_EQ(taken.size(), 1u);
}

}  // namespace
}  // namespace game::bot
