/*
 * Checks that the night vision flag in the render settings follows the zoom of the weapon in hand.
 * The fixture puts the weapons, a gun, the render settings and the scope on one entity. Each test
 * changes what the scope reads, runs a frame, and then looks at the flag or the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "game/weapons/NightScope.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game {
namespace {

class NightScopeTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    kit::WeaponBehavior* gun = nullptr;
    engine::RenderSettings* look = nullptr;
    NightScope* scope = nullptr;

    void SetUp() override {
        engine.activeScene().spawn("Player", [this](engine::Entity& e) {
            auto& weapons = e.addComponent<kit::PlayerWeapons>();
            weapons.setEnabled(false);  // the test decides what is in hand
            gun = &e.addComponent<kit::WeaponBehavior>();
            // Disabled so that the gun's own update cannot overwrite the zoom flag the tests set;
            // the scope can still read its fields.
            gun->setEnabled(false);
            weapons.CurrentWeaponBehaviorComponent = gun;
            look = &e.addComponent<engine::RenderSettings>();
            scope = &e.addComponent<NightScope>();
            scope->weapons = &weapons;
            scope->look = look;
        });
    }
    void frame() { engine.frame(1.0f / 60); }
    // Counts the lines that contain the text instead of looking for an exact match, so a prefix on
    // a log line does no harm and repeats are noticed.
    long logged(const std::string& line) {
        const auto lines = engine.log().lines();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(line) != std::string::npos;
        });
    }
};

TEST_F(NightScopeTest, ScopingInTurnsNightVisionOnAndLoweringTheScopeTurnsItOff) {
    frame();
    EXPECT_FALSE(look->nightVision);
    gun->zoomIsActive = true;
    frame();
    EXPECT_TRUE(look->nightVision);
    EXPECT_TRUE(scope->on());
    // A second frame with the same zoom, which must not add a line to the log.
    frame();
    EXPECT_EQ(logged("night vision on"), 1) << "logged once per change, not per frame";
    gun->zoomIsActive = false;
    frame();
    EXPECT_FALSE(look->nightVision);
    EXPECT_EQ(logged("night vision off"), 1);
}

// With no weapon in hand the scope has no zoom flag to read, so the null pointer has to count as
// not zoomed.
TEST_F(NightScopeTest, EmptyHandsHaveNoScope) {
    scope->weapons->CurrentWeaponBehaviorComponent = nullptr;
    frame();
    EXPECT_FALSE(look->nightVision);
}

}  // namespace
}  // namespace game
