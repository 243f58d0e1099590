/*
 * Builds the level selection screen around one SelectLevel component, which is created first
 * because the button callbacks hold a reference to it and the panels are handed to it as pointers.
 * A level has a button and a lock overlay at the same spot in two separate containers, so the
 * screen can open it by switching the two. Number buttons, PROCEED and BACK all call into that
 * component, which also gets the briefing text and the loading bar.
 */
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameSounds.h"
#include "game/frontend/BriefingFade.h"
#include "game/frontend/LoadingBar.h"
#include "game/frontend/SelectLevel.h"
#include "game/scenes/GameScenes.h"

namespace game {

namespace {

using engine::Entity;
namespace ui = engine::ui;

constexpr glm::vec4 kGold{0.92f, 0.86f, 0.62f, 1.0f};
constexpr glm::vec4 kButtonColor{0.72f, 0.42f, 0.12f, 1.0f};
constexpr glm::vec4 kLockColor{0.16f, 0.17f, 0.19f, 1.0f};

// A layout box: an invisible panel that lets clicks through to what it holds.
Entity& container(Entity& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size) {
    Entity& e = ui::panel(parent, name, anchor, position, size);
    e.getComponent<engine::Image>()->raycastTarget = false;
    return e;
}

struct Grid {
    int columns;
    glm::vec2 cell;     // button size
    glm::vec2 spacing;  // from one button's centre to the next
};

// Centres the grid on its parent's middle, with cell 0 at the top left and y pointing up. With 5
// columns, 4 rows and a spacing of 145 by 108, cell 0 lands at (-290, 162) and cell 7, in column 2
// of row 1, at (0, 54).
glm::vec2 cellPosition(const Grid& g, int i, int rows) {
    const int col = i % g.columns;
    const int row = i / g.columns;
    const float x = (static_cast<float>(col) - (g.columns - 1) * 0.5f) * g.spacing.x;
    const float y = ((rows - 1) * 0.5f - static_cast<float>(row)) * g.spacing.y;
    return {x, y};
}

// The buttons and lock overlays of one set of levels. Every button starts inactive and
// every overlay active; the screen opens what the stored counter allows.
void levelGrid(Entity& view, SelectLevel& screen, int levels, const Grid& g,
               const char* buttonsName, const char* locksName, Entity*& buttonsOut,
               Entity*& locksOut) {
    // Rounds up, so a partly filled last row still counts: 20 levels in 5 columns give 4 rows, 21
    // would give 5.
    const int rows = (levels + g.columns - 1) / g.columns;
    Entity& buttons = container(view, buttonsName, {0.5f, 0.5f}, {0, 0}, {0, 0});
    buttons.getComponent<engine::RectTransform>()->stretch();
    Entity& locks = container(view, locksName, {0.5f, 0.5f}, {0, 0}, {0, 0});
    locks.getComponent<engine::RectTransform>()->stretch();
    // The fraction is cut off: a 90 unit cell gets size 37, a 70 unit one size 29.
    const int fontSize = static_cast<int>(g.cell.y * 0.42f);
    for (int i = 0; i < levels; ++i) {
        const int level = i + 1;
        const glm::vec2 at = cellPosition(g, i, rows);
        // The level is captured by value, since the loop variable is gone when the button is
        // pressed. The screen is captured by reference and has to outlive the buttons.
        Entity& b = ui::button(
            buttons, "OnClickLevelButton" + std::to_string(level), "", {0.5f, 0.5f}, at, g.cell,
            [&screen, level] { screen.OnClickLevelButton(level); }, kButtonColor);
        // The highlight is 10 units larger than the button, so a rim of 5 shows on every side. It
        // is made before the number so that the number is drawn over it.
        Entity& highlight = ui::panel(b, "Highlight", {0.5f, 0.5f}, {0, 0}, g.cell + 10.0f,
                                      {1.0f, 0.95f, 0.5f, 0.45f});
        highlight.setActive(false);
        ui::text(b, "Number", std::to_string(level), {0.5f, 0.5f}, {0, 0}, g.cell, fontSize);
        b.setActive(false);
        // The overlay is not a child of its button: an inactive button would hide it too.
        Entity& lock =
            ui::panel(locks, "Lock" + std::to_string(level), {0.5f, 0.5f}, at, g.cell, kLockColor);
        ui::text(lock, "Number", std::to_string(level), {0.5f, 0.5f}, {0, 8}, g.cell, fontSize,
                 {0.45f, 0.45f, 0.45f, 1.0f});
        ui::text(lock, "Locked", "LOCKED", {0.5f, 0.0f}, {0, 14}, {g.cell.x, 20}, 14,
                 {0.85f, 0.3f, 0.25f, 1.0f});
    }
    // Nothing but the levels is added to either container, in rising order, so child i belongs to
    // level i + 1 in both.
    buttonsOut = &buttons;
    locksOut = &locks;
}

// Leaves pointers to the briefing text and the PROCEED button in the screen, which is why both are
// created here even though the text is empty and the button inactive at first.
void briefingPanel(Entity& canvas, SelectLevel& screen) {
    Entity& panel = ui::panel(canvas, "BriefingPanel", {1.0f, 0.5f}, {-250, -30}, {440, 360},
                              {0.0f, 0.0f, 0.0f, 0.45f});
    Entity& statement =
        ui::text(panel, "missionStatement", "", {0.5f, 0.5f}, {0, 0}, {400, 320}, 26);
    auto* text = statement.getComponent<engine::Text>();
    text->alignment = engine::TextAlign::Top;
    statement.addComponent<BriefingFade>();
    screen.missionStatement = text;

    // Hidden until the chosen level is pressed again; its arrow points at it after that.
    Entity& next = ui::button(
        canvas, "nextButton", "", {1.0f, 0.0f}, {-250, 70}, {300, 80},
        [&screen] { screen.OnClickSelect(); }, kButtonColor);
    // Anchored to the button's left edge and shifted 50 units outwards. As a child of the button
    // it cannot show while the button is hidden, even when it is active itself.
    Entity& arrow = ui::text(next, "Arrow", "\u00BB", {0.0f, 0.5f}, {-50, 4}, {80, 80}, 72, kGold);
    arrow.setActive(false);
    ui::text(next, "Caption", "PROCEED", {0.5f, 0.5f}, {0, 0}, {300, 80}, 36);
    next.setActive(false);
    screen.nextButton = &next;
}

}  // namespace

void buildLevelSelectScene(engine::Scene& scene) {
    scene.setWorldAhead(true);
    Entity& holder = scene.createEntity("SelectLevel");
    auto& screen = holder.addComponent<SelectLevel>();
    auto& click = holder.addComponent<engine::AudioSource>();
    click.clip = scene.engine().audio().clip(sounds::kButtonClick);
    screen.buttonClickSound = &click;

    Entity& canvas = ui::canvas(scene);
    // Match the height: a wide phone gets more room at the sides, never a squashed grid.
    canvas.getComponent<engine::Canvas>()->matchWidthOrHeight = 1.0f;
    ui::fullPanel(canvas, "BackGround", {0.08f, 0.11f, 0.12f, 1.0f});
    // The top 110 units stay clear for the ad banner.
    ui::text(canvas, "Title", "SELECT LEVEL", {0.5f, 1.0f}, {0, -145}, {800, 70}, 48, kGold);
    ui::markCancel(ui::button(canvas, "OnClickBack", "BACK", {0.0f, 1.0f}, {110, -145}, {180, 64},
                              [&screen] { screen.OnClickBack(); }));

    // The level area fills the left of the screen, the briefing sits on the right.
    const glm::vec2 area{780, 460};
    Entity& others = container(canvas, "otherModesButtonsView", {0.0f, 0.5f}, {430, -75}, area);
    // The buttons span 700 by 414 units here and 722 by 406 in the night grid, so both fit the 780
    // by 460 area. A change to cell or spacing should be checked against it.
    levelGrid(others, screen, 20, Grid{5, {120, 90}, {145, 108}}, "levelButtons", "lockStates",
              screen.levelButtons, screen.lockStates);
    screen.otherModesButtonsView = &others;
    // Covers the same rectangle as the other view, so the two are for showing one at a time; the
    // screen holds both pointers for that.
    Entity& night = container(canvas, "nightModeButtonsView", {0.0f, 0.5f}, {430, -75}, area);
    levelGrid(night, screen, 40, Grid{8, {78, 70}, {92, 84}}, "levelButtonsNightMode",
              "lockStatesNightMode", screen.levelButtonsNightMode, screen.lockStatesNightMode);
    screen.nightModeButtonsView = &night;

    briefingPanel(canvas, screen);

    // Built after the grids and the briefing, so that it lies over them when shown.
    const auto loading = LoadingBar::build(canvas);
    screen.loadingPanel = loading.panel;
    screen.loadingBar = loading.bar;
}

}  // namespace game
