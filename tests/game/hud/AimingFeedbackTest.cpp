/*
 * Runs the aiming widgets against the kit's player and weapons, and checks what they show as the
 * gun, the zoom, the hits and the rounds change. A scene struct builds the canvas and wires the
 * widgets by hand; its helpers select a gun or send a mouse button and then let game time pass.
 * Tests that write gun or HUD fields directly also run the kit before reading, so the component
 * has frames in which to catch up.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/AimingFeedback.h"
#include "kit/KitSceneFixture.h"

namespace game::testing {
namespace {

namespace ui = engine::ui;

// The kit's player with a rifle, a scoped rifle and a shotgun, and the aiming widgets.
struct AimScene {
    AimingFeedback* aim = nullptr;
    engine::Entity* hud = nullptr;
    // Must stay below the two pointers. Building it runs the callback that fills them, and members
    // are set up in declared order, so a pointer declared after it would be reset to null by its
    // own initialiser.
    kit_test::KitScene kit;

    AimScene()
        : kit(
              [this](engine::Scene& s) {
                  engine::Entity& canvas = ui::canvas(s, "UiCanvas");
                  hud = &ui::panel(canvas, "HUD", {0.5f, 0.5f}, {0, 0}, {0, 0});
                  // Sits on the canvas and not on the HUD, so that switching the HUD off leaves
                  // this component active to hide the gun.
                  aim = &canvas.addComponent<AimingFeedback>();
                  aim->hud = hud;
                  aim->crosshair = image(*hud, "crosshair");
                  aim->scopeView = &ui::panel(*hud, "scopeView", {0.5f, 0.5f}, {0, 0}, {0, 0});
                  aim->scopePicture = image(*aim->scopeView, "scopePicture");
                  aim->scopeLeft = image(*aim->scopeView, "scopeLeft");
                  aim->scopeRight = image(*aim->scopeView, "scopeRight");
                  aim->hitMarker = image(*hud, "hitMarker");
                  aim->ammoText = ui::text(*hud, "ammo", "", {1, 0}, {0, 0}, {200, 40})
                                      .getComponent<engine::Text>();
                  aim->reloadText = ui::text(*hud, "reload", "", {0.5f, 0.5f}, {0, 0}, {200, 40})
                                        .getComponent<engine::Text>();
                  aim->reloadBar = image(*hud, "reloadBar");
              },
              {{"Rifle"}, sniper(), shotgun()}) {
        // The callback above runs while kit is still being built, so the player is taken from it
        // only here.
        aim->player = kit.player.player;
    }
    static engine::Image* image(engine::Entity& parent, const char* name) {
        return ui::panel(parent, name, {0.5f, 0.5f}, {0, 0}, {50, 50})
            .getComponent<engine::Image>();
    }
    static kit::GunStats sniper() {
        kit::GunStats g{"Scoped"};
        g.isSniper = true;
        return g;
    }
    static kit::GunStats shotgun() {
        kit::GunStats g{"Shotgun"};
        g.projectileCount = 8;
        return g;
    }
    // Entry 1 is the knife, and the three guns given to the kit follow as 2, 3 and 4. The second
    // of game time lets the change finish before the caller looks.
    void hold(int entry) {
        kit.player.weapons->SelectWeapon(entry);
        kit.run(1.0f);
    }
    // A press holds until another call sends the release, so a test can look at the widgets while
    // the button is down.
    void mouse(int button, bool down) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::MouseButton;
        e.index = button;
        e.down = down;
        kit.engine.input().push(e);
        kit.run(0.3f);
    }
    // One disabled renderer is enough for false; a gun with no renderers counts as shown.
    bool gunModelShown() {
        for (auto* r : kit.gun().entity().getComponentsInChildren<engine::MeshRenderer>(true))
            if (!r->enabled()) return false;
        return true;
    }
};

struct CrosshairCase {
    const char* name;
    int entry;
    const char* picture;
};
void PrintTo(const CrosshairCase& c, std::ostream* os) {
    *os << c.name;
}

class CrosshairPerGun : public ::testing::TestWithParam<CrosshairCase> {};

TEST_P(CrosshairPerGun, SuitsTheGunInHand) {
    AimScene s;
    s.hold(GetParam().entry);
    EXPECT_EQ(s.aim->crosshairPicture(), GetParam().picture);
    EXPECT_FALSE(s.aim->scoped());
}

INSTANTIATE_TEST_SUITE_P(Guns, CrosshairPerGun,
                         ::testing::Values(CrosshairCase{"Knife", 1, "crosshair_dot"},
                                           CrosshairCase{"Rifle", 2, "crosshair"},
                                           CrosshairCase{"ScopedRifle", 3, "crosshair_sniper"},
                                           CrosshairCase{"Shotgun", 4, "crosshair_shotgun"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AimingFeedback, ZoomingAScopedRifleShowsTheScopeInsteadOfCrosshairAndGun) {
    AimScene s;
    s.hold(3);
    s.mouse(1, true);
    ASSERT_TRUE(s.kit.gun().zoomIsActive);
    EXPECT_TRUE(s.aim->scoped());
    EXPECT_EQ(s.aim->crosshairPicture(), "");
    EXPECT_FALSE(s.gunModelShown()) << "the gun would cover the scope's picture";
    s.mouse(1, false);
    EXPECT_FALSE(s.aim->scoped());
    EXPECT_EQ(s.aim->crosshairPicture(), "crosshair_sniper");
    EXPECT_TRUE(s.gunModelShown());

    // A rifle's zoom keeps its crosshair: only a scope has a picture of its own.
    s.hold(2);
    s.mouse(1, true);
    EXPECT_FALSE(s.aim->scoped());
    EXPECT_EQ(s.aim->crosshairPicture(), "crosshair");
}

TEST(AimingFeedback, AHeadShotMarkerIsLargerAndRedderThanABodyHit) {
    AimScene s;
    EXPECT_FALSE(s.aim->hitMarkerShown());
    glm::vec2 sizes[2];
    glm::vec4 colours[2];
    // The flag doubles as the array index: 0 is the body hit, 1 the head shot. The head shot lands
    // while the first marker still shows, so the marker must change its look and not just appear.
    for (bool head : {false, true}) {
        s.kit.player.player->UpdateHitTime(head);
        s.kit.run(0.05f);
        EXPECT_TRUE(s.aim->hitMarkerShown());
        EXPECT_EQ(s.aim->headShotMarkerShown(), head);
        sizes[head] = s.aim->hitMarker->rectTransform()->sizeDelta;
        colours[head] = s.aim->hitMarker->color;
    }
    EXPECT_GT(sizes[1].x, sizes[0].x);
    // Less green makes the colour redder.
    EXPECT_LT(colours[1].g, colours[0].g);
    s.kit.run(0.5f);
    EXPECT_FALSE(s.aim->hitMarkerShown()) << "the marker is a flash, not a state";
}

TEST(AimingFeedback, CountsTheRoundsAndShowsTheReload) {
    AimScene s;
    s.hold(2);
    kit::WeaponBehavior& gun = s.kit.gun();
    gun.ammo = 60;
    s.kit.run(0.05f);
    EXPECT_EQ(s.aim->ammoText->text, "30 / 60");
    gun.bulletsLeft = 0;
    s.kit.run(0.05f);
    EXPECT_EQ(s.aim->reloadText->text, "RELOAD (R)");
    gun.Reload();
    // Half the reload time should fill half the bar; the tolerance allows for time passing in
    // whole frames.
    s.kit.run(gun.reloadTime * 0.5f);
    EXPECT_EQ(s.aim->reloadText->text, "RELOADING");
    EXPECT_TRUE(s.aim->reloadBar->entity().activeInHierarchy());
    EXPECT_NEAR(s.aim->reloadBar->fillAmount, 0.5f, 0.05f);
    s.kit.run(gun.reloadTime);
    // The 30 rounds put into the empty gun came out of the 60 spare ones, which leaves 30.
    EXPECT_EQ(s.aim->ammoText->text, "30 / 30");
    EXPECT_FALSE(s.aim->reloadText->entity().activeInHierarchy());
    gun.bulletsLeft = 0;
    // With no spare rounds either, there is nothing to reload from, so the prompt must change.
    gun.ammo = 0;
    s.kit.run(0.05f);
    EXPECT_EQ(s.aim->reloadText->text, "NO AMMO");
    s.hold(1);
    EXPECT_FALSE(s.aim->ammoText->entity().activeInHierarchy()) << "a knife has no rounds";
}

TEST(AimingFeedback, TheGunInHandHidesWithTheHud) {
    AimScene s;
    s.hold(2);
    s.hud->setActive(false);  // the bullet camera or the victory sequence
    s.kit.run(0.05f);
    EXPECT_FALSE(s.gunModelShown());
    s.hud->setActive(true);
    s.kit.run(0.05f);
    EXPECT_TRUE(s.gunModelShown());
}

}  // namespace
}  // namespace game::testing
