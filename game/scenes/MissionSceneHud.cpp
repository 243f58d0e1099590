/*
 * Creates the mission's user interface on one canvas and connects it both ways with GamePlay.
 * Buttons call the controller's OnClick methods, and the controller receives pointers to the
 * texts, images and panels it has to change or show. buildMissionHud runs one builder per panel,
 * then adds the key handling, the headshot badge template and the sound sources. Panels start
 * hidden, and their sibling order matters because later ones lie over earlier ones. The button
 * callbacks hold `gp` by reference, so it must outlive the canvas's buttons.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameSounds.h"
#include "game/hud/AimingFeedback.h"
#include "game/hud/TextTyper.h"
#include "game/mission/GamePlay.h"
#include "game/mission/MissionKeys.h"
#include "game/mission/MissionSounds.h"
#include "game/mission/ReviveCountdown.h"
#include "game/mission/TextPulse.h"
#include "game/scenes/MissionScene.h"
#include "game/settings/SettingsScreen.h"
#include "game/settings/SettingsService.h"
#include "kit/FPSPlayer.h"

namespace game {

namespace {

using engine::Entity;
namespace ui = engine::ui;

// Colours are red, green, blue and alpha from 0 to 1. kDim, at alpha 0.6, leaves the mission
// visible behind a full panel.
const glm::vec4 kPanel{0.05f, 0.07f, 0.08f, 0.92f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kGo{0.72f, 0.42f, 0.12f, 1.0f};
const glm::vec4 kPlain{0.2f, 0.25f, 0.3f, 0.95f};
const glm::vec4 kGold{0.95f, 0.82f, 0.35f, 1.0f};

// The callers below use the result without a check, so pass only entities that carry a Text.
engine::Text* textOf(Entity& e) {
    return e.getComponent<engine::Text>();
}
engine::Image* imageOf(Entity& e) {
    return e.getComponent<engine::Image>();
}

// Returns the same entity, so it can wrap a factory call inside a larger expression while the
// result is still stored or passed on.
Entity& hidden(Entity& e) {
    e.setActive(false);
    return e;
}

// A panel that comes up by itself in play (the revive offer as the player is shot down, the
// end of the mission): a click made for the gun as it appears lands on whatever button is under
// the pointer. For a moment after it shows, its buttons take no press by hand.
void holdBackEarlyPresses(Entity& panel) {
    constexpr float kSecondsBeforeAPress = 0.4f;
    // Reaches only buttons that already exist, so call it after the last one has been added to the
    // panel. The `true` takes in inactive children, which matters as the panel is already hidden
    // by then.
    for (engine::Button* b : panel.getComponentsInChildren<engine::Button>(true))
        b->ignoresPressesFor = kSecondsBeforeAPress;
}

// Adds one more source to the holder on each call, so several sounds can share one entity and
// still be controlled separately.
engine::AudioSource& soundOn(Entity& holder, const char* clip) {
    auto& s = holder.addComponent<engine::AudioSource>();
    s.clip = holder.scene().engine().audio().clip(clip);
    return s;
}

// Readable on snow and on sky: HUD texts carry a dark rim.
engine::Text* outlined(Entity& e) {
    engine::Text* t = textOf(e);
    t->outlineColor = {0.0f, 0.0f, 0.0f, 0.85f};
    t->bold = true;
    return t;
}

// Creates the scope, crosshair, hit marker, ammo and reload displays and gives them to
// AimingFeedback. The component sits on the canvas, not on the HUD, because the HUD is in
// gp.disableObjects and the component would be switched off along with it. `player` may be null.
void buildAimingFeedback(Entity& canvas, Entity& hud, kit::FPSPlayer* player) {
    auto& aim = canvas.addComponent<AimingFeedback>();
    aim.player = player;
    aim.hud = &hud;
    // Under the rest of the HUD, so the counters stay readable over the scope.
    Entity& scope = hidden(ui::panel(hud, "scopeView", {0.5f, 0.5f}, {0, 0}, {0, 0}));
    // The panel is created with size 0 by 0; stretching is what makes it cover the HUD.
    scope.getComponent<engine::RectTransform>()->stretch();
    imageOf(scope)->raycastTarget = false;
    aim.scopeView = &scope;
    aim.scopePicture = imageOf(
        ui::panel(scope, "scopePicture", {0.5f, 0.5f}, {0, 0}, {720, 720}, {1, 1, 1, 1}, "scope"));
    // The bars are for the space beside the square scope picture. On a canvas 1280 units wide, a
    // 720 picture leaves 280 at each side.
    for (bool left : {true, false}) {
        Entity& bar = ui::panel(scope, left ? "scopeLeft" : "scopeRight", {0, 0}, {0, 0}, {0, 0},
                                {0, 0, 0, 1});
        auto* rt = bar.getComponent<engine::RectTransform>();
        rt->anchorMin = {left ? 0.0f : 1.0f, 0.0f};
        rt->anchorMax = {left ? 0.0f : 1.0f, 1.0f};
        // Anchor and pivot lie on the bar's outer edge and the anchors span the full height, so a
        // bar given a width grows inwards from the screen's edge. It starts at width 0.
        rt->pivot = {left ? 0.0f : 1.0f, 0.5f};
        rt->sizeDelta = {0.0f, 0.0f};
        (left ? aim.scopeLeft : aim.scopeRight) = imageOf(bar);
    }
    // Runs after the picture and both bars exist, so one pass keeps all of them from catching
    // clicks meant for what lies behind.
    for (engine::Image* i : aim.scopeView->getComponentsInChildren<engine::Image>(true))
        i->raycastTarget = false;

    aim.crosshair = imageOf(
        ui::panel(hud, "crosshair", {0.5f, 0.5f}, {0, 0}, {64, 64}, {1, 1, 1, 0.95f}, "crosshair"));
    aim.crosshair->raycastTarget = false;
    aim.hitMarker = imageOf(hidden(
        ui::panel(hud, "hitMarker", {0.5f, 0.5f}, {0, 0}, {56, 56}, {1, 1, 1, 1}, "hit_marker")));
    aim.hitMarker->raycastTarget = false;

    aim.ammoText =
        outlined(ui::text(hud, "ammoText", "", {1.0f, 0.0f}, {-130, 150}, {240, 50}, 36));
    aim.ammoText->alignment = engine::TextAlign::Right;
    aim.reloadText = outlined(
        hidden(ui::text(hud, "reloadText", "", {0.5f, 0.5f}, {0, -80}, {400, 40}, 28, kGold)));
    // Fully transparent, so it serves only as a place for the bar. The bar is hidden on its own
    // and this parent stays active.
    Entity& reloadBack =
        ui::panel(hud, "reloadBack", {0.5f, 0.5f}, {0, -110}, {200, 10}, {0, 0, 0, 0});
    imageOf(reloadBack)->raycastTarget = false;
    aim.reloadBar =
        imageOf(hidden(ui::panel(reloadBack, "reloadBar", {0.5f, 0.5f}, {0, 0}, {200, 10}, kGold)));
    aim.reloadBar->filled = true;
    aim.reloadBar->raycastTarget = false;
}

// Builds what is on screen during play. The aiming parts come first so that the bars, counters and
// buttons added after them lie on top of the scope.
void buildHud(Entity& canvas, GamePlay& gp, kit::FPSPlayer* player) {
    Entity& hud = ui::panel(canvas, "HUD", {0.5f, 0.5f}, {0, 0}, {0, 0});
    hud.getComponent<engine::RectTransform>()->stretch();
    imageOf(hud)->raycastTarget = false;
    // Puts the whole HUD under one entry, so switching it off takes every child with it.
    gp.disableObjects.push_back(&hud);
    buildAimingFeedback(canvas, hud, player);

    Entity& barBack = ui::panel(hud, "playerHealthBack", {0.0f, 1.0f}, {190, -126}, {320, 26},
                                {0.1f, 0.1f, 0.1f, 0.8f});
    // Four units smaller than its back in both directions, which leaves a rim of 2 all round.
    Entity& bar = ui::panel(barBack, "playerHealthBar", {0.5f, 0.5f}, {0, 0}, {316, 22},
                            {0.2f, 0.85f, 0.3f, 1.0f});
    gp.hud.playerHealthBar = imageOf(bar);
    gp.hud.playerHealthBar->filled = true;
    gp.hud.playerHealthBar->fillAmount = 1.0f;

    Entity& timeText = ui::text(hud, "TimeText", "00:00", {0.5f, 1.0f}, {0, -130}, {220, 60}, 44);
    gp.hud.TimeText = outlined(timeText);
    // The pulse is added to the entity that carries the clock's text, and the controller gets
    // both.
    gp.hud.TimeTextAnimator = &timeText.addComponent<TextPulse>();

    outlined(ui::text(hud, "killsLabel", "KILLS", {1.0f, 1.0f}, {-200, -120}, {120, 36}, 24));
    gp.hud.killsText =
        outlined(ui::text(hud, "killsText", "0", {1.0f, 1.0f}, {-90, -120}, {120, 40}, 32));

    // A position is an anchor on the parent plus an offset to the element's centre, with y
    // upwards. This box is centred 172 below the top and is 44 high, so it ends at 194. On a
    // canvas 720 high the objective card starts at 360 + 70 - 230 = 200, just clear of it; move
    // either one and the sum has to be done again.
    Entity& box = hidden(ui::panel(hud, "countBox", {1.0f, 1.0f}, {-120, -172}, {200, 44}, kDim));
    gp.countBox = &box;
    gp.hud.heliDestroyText =
        outlined(ui::text(box, "heliDestroyText", "0/0", {0.5f, 0.5f}, {0, 0}, {190, 40}, 28));

    Entity& arrow = ui::panel(hud, "indicatorRotate", {0.5f, 0.5f}, {0, 0}, {220, 220});
    imageOf(arrow)->raycastTarget = false;
    gp.hud.indicatorRotate = &arrow;
    // The arrow sits at the top of its 220-unit square parent, 110 - 12 = 98 from the centre.
    // Turning the parent therefore sweeps it round the crosshair on a circle of that radius. Its
    // alpha starts at 0, so it is invisible until the colour changes.
    Entity& arrowImage =
        ui::panel(arrow, "indicatorImage", {0.5f, 1.0f}, {0, -12}, {36, 24}, {1, 1, 1, 0}, "arrow");
    gp.hud.indicatorImage = imageOf(arrowImage);
    gp.hud.indicatorImage->raycastTarget = false;

    ui::button(
        hud, "OnClickPause", "", {0.0f, 1.0f}, {50, -180}, {72, 72}, [&gp] { gp.OnClickPause(); },
        {1, 1, 1, 1}, "icon_pause");
    // Calls the overload without an argument; the buttons in the gun chooser call the one that
    // takes a gun index.
    Entity& change = ui::button(hud, "changeGunButton", "GUNS", {1.0f, 0.0f}, {-330, 60}, {120, 72},
                                [&gp] { gp.OnClickGunButton(); });
    gp.changeGunButton = &change;
    // Must be set before the button below, which takes its first picture from gp.knifeSprite.
    gp.knifeSprite = "gun_knife";
    gp.gunSprite = "icon_fire";
    Entity& knife = ui::button(
        hud, "knifeBTN", "", {1.0f, 0.0f}, {-200, 60}, {96, 72}, [&gp] { gp.OnClickKnifeButton(); },
        {1, 1, 1, 1}, gp.knifeSprite);
    gp.knifeBTN = imageOf(knife);
}

// The briefing card: mission number, typed statement, target picture and OK button.
void buildObjectivePanel(Entity& canvas, GamePlay& gp) {
    Entity& panel = hidden(ui::fullPanel(canvas, "objectivePanel", kDim));
    gp.objectivePanel = &panel;
    // Set below the middle, so its top edge stays under the clock and the counters across the
    // top (the helicopter box reaches 194 units down) on the shortest canvas, 720 units.
    Entity& card = ui::panel(panel, "objectiveCard", {0.5f, 0.5f}, {0, -70}, {900, 460}, kPanel);
    gp.missionNo =
        textOf(ui::text(card, "missionNo", "", {0.5f, 1.0f}, {0, -50}, {600, 60}, 44, kGold));
    // The text is centred 330 from the card's left and is 580 wide, so it spans 40 to 620. The
    // picture, centred 160 from the right of the 900 card, spans 620 to 860. They touch without
    // overlapping, so widening either one needs the other moved.
    Entity& statement =
        ui::text(card, "missionStatementTyper", "", {0.0f, 0.5f}, {330, 10}, {580, 260}, 26);
    textOf(statement)->alignment = engine::TextAlign::TopLeft;
    auto& typer = statement.addComponent<TextTyper>();
    typer.typeClip = canvas.scene().engine().audio().clip(sounds::kTypeClick);
    typer.typeInRealtime = true;
    gp.missionStatementTyper = &typer;
    // One picture per main target the levels name; a level shows at most one of them.
    for (int i = 0; i < 7; ++i) {
        Entity& pic =
            hidden(ui::panel(card, "newEnemiesImages" + std::to_string(i), {1.0f, 0.5f}, {-160, 10},
                             {240, 240}, {1, 1, 1, 1}, "target_" + std::to_string(i)));
        // The position in this list equals the number in the sprite name: entry 3 shows target_3.
        // Keep the loop's order, since the pictures are told apart by index.
        gp.newEnemiesImages.push_back(&pic);
    }
    ui::button(
        card, "OnClickObjectivePanelOk", "OK", {0.5f, 0.0f}, {0, 60}, {260, 76},
        [&gp] { gp.OnClickObjectivePanelOk(); }, kGo);
}

// Shows the mission statement again and offers resume, restart, main menu and settings.
void buildPausePanel(Entity& canvas, GamePlay& gp) {
    Entity& panel = hidden(ui::fullPanel(canvas, "pausePanel", kDim));
    gp.pausePanel = &panel;
    // Placed from the top, below the countdown, whatever the screen's height.
    outlined(
        ui::text(panel, "pauseTitle", "PAUSED", {0.5f, 1.0f}, {0, -230}, {600, 80}, 56, kGold));
    gp.missionStatementPaused = outlined(
        ui::text(panel, "missionStatementPaused", "", {0.5f, 1.0f}, {0, -350}, {900, 140}, 26));
    ui::button(
        panel, "OnClickResume", "RESUME", {0.5f, 0.0f}, {-300, 150}, {260, 76},
        [&gp] { gp.OnClickResume(); }, kGo);
    ui::button(panel, "OnClickRestart", "RESTART", {0.5f, 0.0f}, {0, 150}, {260, 76},
               [&gp] { gp.OnClickRestart(); });
    ui::button(panel, "OnClickExit", "MAIN MENU", {0.5f, 0.0f}, {300, 150}, {260, 76},
               [&gp] { gp.OnClickExit(); });
    // Built on the canvas, not inside the pause panel, so it is a later sibling and lies over it.
    // buildMissionHud looks for it directly under the canvas by the name settingsPanel.
    Entity& settings = buildSettingsPanel(canvas, [] {});
    // The capture refers to the panel entity itself, not to the local name, so it holds after this
    // function returns. The panel must carry a SettingsScreen, as the result is used unchecked.
    ui::button(panel, "OnClickSettings", "SETTINGS", {0.5f, 0.0f}, {0, 60}, {260, 64},
               [&settings] { settings.getComponent<SettingsScreen>()->open(); });
}

// One button per title, in the order given; the index in `gunTitles` is the number sent to the
// controller. With an empty list only the title, the frame and the back button remain.
void buildGunChooser(Entity& canvas, GamePlay& gp, const std::vector<std::string>& gunTitles) {
    Entity& panel = hidden(ui::fullPanel(canvas, "selectGunPanel", kDim));
    gp.selectGunPanel = &panel;
    // Child 0: one button per gun, then the list's title and frame.
    Entity& list = ui::panel(panel, "gunButtons", {0.5f, 0.5f}, {0, 0}, {1100, 420}, kPanel);
    // Five buttons per row, 210 apart across and 150 apart down. Gun 7 falls in column 2, row 1,
    // at x = -420 + 420 = 0 and y = 90 - 150 = -60. A third row would be centred at -210, right on
    // the lower edge of the 420-high list, so the layout has room for ten guns.
    const int perRow = 5;
    for (size_t i = 0; i < gunTitles.size(); ++i) {
        const int col = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        const int index = static_cast<int>(i);
        Entity& b = ui::button(list, "gunButton" + std::to_string(i), gunTitles[i], {0.5f, 0.5f},
                               {-420.0f + 210.0f * col, 90.0f - 150.0f * row}, {190, 120},
                               [&gp, index] { gp.OnClickGunButton(index); });
        // The button's first child is its caption. The lock and the selection mark are added
        // afterwards, which makes them children 1 and 2 of the button.
        textOf(*b.child(0))->fontSize = 22;
        hidden(ui::panel(b, "lock", {1.0f, 1.0f}, {-20, -20}, {32, 32}, {0.8f, 0.2f, 0.2f, 1.0f},
                         "icon_lock"));
        hidden(ui::panel(b, "selected", {0.5f, 0.0f}, {0, 10}, {150, 8}, kGold));
    }
    // Title and frame are added after the loop so that child i of the list is the button of gun i.
    // Anything put before the buttons would shift that match.
    ui::text(list, "gunListTitle", "CHOOSE YOUR GUN", {0.5f, 1.0f}, {0, -30}, {600, 50}, 32, kGold);
    ui::panel(list, "gunListFrame", {0.5f, 0.5f}, {0, 0}, {1100, 420}, {0, 0, 0, 0});
    ui::button(panel, "OnClickGunSelectionBack", "BACK", {0.5f, 0.12f}, {0, 0}, {240, 72},
               [&gp] { gp.OnClickGunSelectionBack(); });
}

// The offer to go on after the time runs out or the player is shot down, with one countdown for
// each case.
void buildRevivePanel(Entity& canvas, GamePlay& gp) {
    Entity& panel = hidden(ui::fullPanel(canvas, "revivePanel", kDim));
    gp.revivePanel = &panel;
    gp.reviveStatement =
        textOf(ui::text(panel, "reviveStatement", "", {0.5f, 0.7f}, {0, 0}, {900, 70}, 36, kGold));
    // Builds one countdown and returns it. The explicit return type is needed: without it the
    // lambda would return a copy of the entity, not a reference whose address can be kept.
    auto countdown = [&](const char* name, const char* caption) -> Entity& {
        Entity& anim = hidden(ui::panel(panel, name, {0.5f, 0.48f}, {0, 0}, {360, 160}, kPanel));
        ui::text(anim, "caption", caption, {0.5f, 1.0f}, {0, -30}, {340, 40}, 26);
        auto& c = anim.addComponent<ReviveCountdown>();
        c.counterText =
            textOf(ui::text(anim, "counter", "5", {0.5f, 0.4f}, {0, 0}, {200, 80}, 64, kGold));
        return anim;
    };
    // Both countdowns occupy the same spot and start hidden, so only one should be shown at a
    // time.
    gp.reviveTimeAnim = &countdown("reviveTimeAnim", "TIME IS UP");
    gp.reviveLifeAnim = &countdown("reviveLifeAnim", "YOU ARE DOWN");
    gp.reviveBTN = &ui::button(
        panel, "reviveBTN", "WATCH VIDEO", {0.5f, 0.25f}, {0, 0}, {320, 80},
        [&gp] { gp.OnClickReviveButton(); }, kGo);
    // Comes last, once the revive button exists.
    holdBackEarlyPresses(panel);
}

// Builds the cleared panel with the mode-unlock card inside it, the failed panel, and the warning
// that the main target fell too soon.
void buildEndPanels(Entity& canvas, GamePlay& gp) {
    Entity& cleared = hidden(ui::fullPanel(canvas, "levelClearedPanel", kDim));
    gp.levelClearedPanel = &cleared;
    ui::text(cleared, "clearedTitle", "MISSION COMPLETE", {0.5f, 0.8f}, {0, 0}, {900, 90}, 60,
             kGold);
    gp.cashEarnStatement =
        textOf(ui::text(cleared, "cashEarnStatement", "", {0.5f, 0.58f}, {0, 0}, {1000, 180}, 30));
    // The controller keeps a pointer to this button but not to the other three. The four are 280
    // apart and 240 wide, which leaves gaps of 40.
    gp.nextButton = &ui::button(
        cleared, "nextButton", "NEXT", {0.5f, 0.3f}, {-420, 0}, {240, 76},
        [&gp] { gp.OnClickNextLevel(); }, kGo);
    ui::button(cleared, "OnClickRestart", "RESTART", {0.5f, 0.3f}, {-140, 0}, {240, 76},
               [&gp] { gp.OnClickRestart(); });
    ui::button(cleared, "OnClickUpgrade", "ARMOURY", {0.5f, 0.3f}, {140, 0}, {240, 76},
               [&gp] { gp.OnClickUpgrade(); });
    ui::button(cleared, "OnClickExit", "MAIN MENU", {0.5f, 0.3f}, {420, 0}, {240, 76},
               [&gp] { gp.OnClickExit(); });

    // A child of the cleared panel, so it can only be seen while that panel is shown. Being added
    // after the four buttons, it lies over them.
    Entity& unlock =
        hidden(ui::panel(cleared, "modeUnlock", {0.5f, 0.5f}, {0, 0}, {900, 420}, kPanel));
    gp.modeUnlock = &unlock;
    gp.modeUnlockStatement = textOf(
        ui::text(unlock, "modeUnlockStatement", "", {0.5f, 0.75f}, {0, 0}, {860, 100}, 30, kGold));
    // `field` is the address of a pointer in the controller, which lets one loop fill four
    // differently named members.
    struct ModeButton {
        const char* name;
        const char* caption;
        int mode;
        engine::Entity** field;
    };
    // The mode numbers go unchanged to gp.OnClickModeButton, so they must agree with the numbering
    // used there.
    const ModeButton modes[] = {
        {"modeUnlockNightModeBTN", "PLAY NIGHT ASSAULT", 2, &gp.modeUnlockNightModeBTN},
        {"modeUnlockCommandoRescueModeBTN", "PLAY COMMANDO RESCUE", 3,
         &gp.modeUnlockCommandoRescueModeBTN},
        {"modeUnlockCommandoNightModeBTN", "PLAY COMMANDO NIGHT", 4,
         &gp.modeUnlockCommandoNightModeBTN},
        {"modeUnlockAirstrikeModeBTN", "PLAY AERIAL STRIKE", 5, &gp.modeUnlockAirstrikeModeBTN}};
    for (const ModeButton& m : modes) {
        // Copied so that the callback holds its own number; `m` and the table are gone once this
        // function returns. All four buttons share one position and start hidden, so show no more
        // than one of them.
        const int mode = m.mode;
        *m.field = &hidden(ui::button(
            unlock, m.name, m.caption, {0.5f, 0.3f}, {0, 0}, {420, 80},
            [&gp, mode] { gp.OnClickModeButton(mode); }, kGo));
    }

    Entity& failed = hidden(ui::fullPanel(canvas, "levelFailedPanel", kDim));
    gp.levelFailedPanel = &failed;
    ui::text(failed, "failedTitle", "MISSION FAILED", {0.5f, 0.7f}, {0, 0}, {900, 90}, 60,
             {0.9f, 0.25f, 0.2f, 1.0f});
    // Shares the title's anchor and sits 70 units below it, so the two keep their distance at any
    // screen height.
    gp.failReason =
        outlined(ui::text(failed, "failReason", "", {0.5f, 0.7f}, {0, -70}, {900, 50}, 32));
    ui::button(
        failed, "OnClickRestart", "RESTART", {0.5f, 0.4f}, {-300, 0}, {260, 76},
        [&gp] { gp.OnClickRestart(); }, kGo);
    ui::button(failed, "OnClickUpgrade", "ARMOURY", {0.5f, 0.4f}, {0, 0}, {260, 76},
               [&gp] { gp.OnClickUpgrade(); });
    ui::button(failed, "OnClickExit", "MAIN MENU", {0.5f, 0.4f}, {300, 0}, {260, 76},
               [&gp] { gp.OnClickExit(); });

    // Placed after both panels are complete. The pass over the cleared panel also reaches the mode
    // buttons nested in its unlock card.
    holdBackEarlyPresses(cleared);
    holdBackEarlyPresses(failed);

    // Hangs on the canvas, not in the failed panel, so it can be shown while that panel is still
    // hidden.
    gp.objectiveNotFollowed = &hidden(
        ui::text(canvas, "objectiveNotFollowed", "The main target fell too soon. Objective failed.",
                 {0.5f, 0.6f}, {0, 0}, {1000, 80}, 36, {0.9f, 0.25f, 0.2f, 1.0f}));
}

// An opaque cover for loading. It is the last panel built, so it lies over all the others, and its
// bar starts empty.
void buildLoadingPanel(Entity& canvas, GamePlay& gp) {
    Entity& panel = hidden(ui::fullPanel(canvas, "loadingPanel", {0.04f, 0.05f, 0.06f, 1.0f}));
    gp.loadingPanel = &panel;
    ui::text(panel, "loadingTitle", "LOADING", {0.5f, 0.55f}, {0, 0}, {600, 80}, 48);
    Entity& bar = ui::panel(panel, "loadingBar", {0.5f, 0.45f}, {0, 0}, {700, 30}, kGold);
    gp.loadingBar = imageOf(bar);
    gp.loadingBar->filled = true;
    gp.loadingBar->fillAmount = 0.0f;
}

}  // namespace

// Order counts here: the panels are built from the bottom layer up, the key handling follows once
// the settings panel exists, and the mission's clips are added before any source asks for one.
void buildMissionHud(engine::Scene& scene, GamePlay& gp, const std::vector<std::string>& gunTitles,
                     kit::FPSPlayer* player) {
    Entity& canvas = ui::canvas(scene, "UiCanvas", 1);
    gp.UiCanvas = &canvas;
    buildHud(canvas, gp, player);
    buildObjectivePanel(canvas, gp);
    buildPausePanel(canvas, gp);
    buildGunChooser(canvas, gp, gunTitles);
    buildRevivePanel(canvas, gp);
    buildEndPanels(canvas, gp);
    buildLoadingPanel(canvas, gp);
    // With the cursor held for mouse look, the buttons above are reached by keys.
    auto& keys = canvas.addComponent<MissionKeys>();
    keys.gp = &gp;
    // Only a direct look-up by name connects the two, so renaming that panel leaves the key
    // handler without it.
    if (engine::Transform* settings = canvas.transform().find("settingsPanel"))
        keys.settingsPanel = &settings->entity();
    // Without a settings service the handler keeps the keys it was created with. Otherwise it
    // points into the service's current settings instead of copying them, so the service has to
    // outlive the canvas.
    if (const SettingsService* settings = SettingsService::find(scene.engine()))
        keys.keys = &settings->current().keys;

    gp.headshotObject.name = "headshotObject";
    gp.headshotObject.position = {0.0f, 120.0f, 0.0f};
    // Runs each time the template makes a badge, not now. It captures nothing, so it does not
    // depend on this call's locals.
    gp.headshotObject.build = [](Entity& badge) {
        auto& rect = badge.addComponent<engine::RectTransform>();
        rect.place({0.5f, 0.5f}, {0, 120}, {420, 80});
        auto& t = badge.addComponent<engine::Text>();
        t.text = "HEADSHOT";
        t.fontSize = 54;
        t.color = kGold;
        badge.setLayer(5);
    };

    // Must precede the soundOn calls below, which look clips up by name.
    missionSounds::addTo(scene.engine().audio());
    Entity& sounds = scene.createEntity("MissionSounds");
    gp.buttonClickSoundGP = &soundOn(sounds, sounds::kButtonClick);
    // Same clip as the button click but a source of its own, so the two can be played and stopped
    // independently.
    gp.scrollSound = &soundOn(sounds, sounds::kButtonClick);
    gp.missionCompleteSound = &soundOn(sounds, missionSounds::kMissionComplete);
    gp.MissionFailedSound = &soundOn(sounds, missionSounds::kMissionFailed);
    gp.trainHornSound = &soundOn(sounds, missionSounds::kTrainHorn);
    engine::AudioSource& forest = soundOn(sounds, missionSounds::kForest);
    forest.loop = true;
    // Belongs to the music group although it is ambience, and it loops from the start with no call
    // from the controller, which still gets a pointer to it.
    forest.group = engine::SoundGroup::Music;
    forest.playOnAwake = true;
    gp.forestSound = &forest;
}

}  // namespace game
