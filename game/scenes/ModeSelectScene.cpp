/*
 * Lays out the screen where the player picks a game mode: a row of cards, a strip of campaign
 * markers and a hidden message panel. The builder makes no decision about what is unlocked. It
 * creates the open and the locked form of things in the same place and hands pointers to both to
 * the screen and strip components. Button presses go back to the screen component through
 * callbacks that hold it by reference, so that component is created before any button and must
 * live as long as they do.
 */
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameConstantsLocal.h"
#include "game/core/GameSounds.h"
#include "game/frontend/Campaign2_Unlock.h"
#include "game/frontend/SelectMode.h"
#include "game/scenes/GameScenes.h"

namespace game {

namespace {

using engine::Entity;
namespace ui = engine::ui;

constexpr glm::vec4 kGold{0.92f, 0.86f, 0.62f, 1.0f};
constexpr glm::vec4 kModeColor{0.72f, 0.42f, 0.12f, 1.0f};
constexpr glm::vec4 kLockColor{0.22f, 0.24f, 0.26f, 0.95f};
// The top 110 units stay clear for the ad banner.
constexpr glm::vec2 kCardSize{220, 280};

// Cards left to right in the order the modes open: Day, ChiefRescue, Airstrike, Night, then
// CommandoNight, which nothing opens.
float cardX(int slot) {
    // Slots are 240 apart and a card is 220 wide, which leaves a gap of 20. Slot 0 sits at -480,
    // slot 2 at 0 and slot 4 at 480, so five cards are centred on the canvas.
    return -480.0f + 240.0f * static_cast<float>(slot);
}

Entity& modeCard(Entity& parent, const std::string& name, GameConstantsLocal::Mode mode, int slot,
                 SelectMode& screen) {
    // The screen counts modes from one while the enum value is used as it stands, so a mode with
    // value 0 is reported as 1. Reordering the enum changes the numbers sent.
    const int number = static_cast<int>(mode) + 1;
    Entity& card = ui::button(
        parent, name, "", {0.5f, 0.45f}, {cardX(slot), 0}, kCardSize,
        [&screen, number] { screen.OnClickModeButton(number); }, kModeColor);
    ui::text(card, "Title", GameConstantsLocal::modeTitle(mode), {0.5f, 0.5f}, {0, 40}, {200, 120},
             26);
    ui::text(card, "Play", "PLAY", {0.5f, 0.0f}, {0, 40}, {200, 50}, 30, kGold);
    return card;
}

// Takes the same slot, anchor and size as the mode's open card, so the two cover exactly the same
// area and only one should be active at a time. The click action is passed in because each mode
// has its own handler for a locked press.
Entity& lockCard(Entity& parent, const std::string& name, GameConstantsLocal::Mode mode, int slot,
                 std::function<void()> onClick) {
    Entity& card = ui::button(parent, name, "", {0.5f, 0.45f}, {cardX(slot), 0}, kCardSize,
                              std::move(onClick), kLockColor);
    ui::text(card, "Title", GameConstantsLocal::modeTitle(mode), {0.5f, 0.5f}, {0, 40}, {200, 120},
             26, {0.7f, 0.7f, 0.7f, 1.0f});
    ui::text(card, "Locked", "LOCKED", {0.5f, 0.0f}, {0, 40}, {200, 50}, 30,
             {0.85f, 0.3f, 0.25f, 1.0f});
    return card;
}

void campaignStrip(Entity& canvas, Campaign2_Unlock& strip) {
    Entity& row =
        ui::panel(canvas, "Campaign2Markers", {0.5f, 0.0f}, {0, 70}, {1000, 60}, {0, 0, 0, 0.35f});
    ui::text(row, "Caption", "CAMPAIGN 2", {0.0f, 0.5f}, {-70, 0}, {140, 40}, 20, kGold);
    for (int i = 0; i < Campaign2_Unlock::kMarkers; ++i) {
        // Marker centres start at -475 and step by 50, so a 40-wide marker has 10 units between it
        // and the next. The row is 1000 wide, which holds twenty: the twentieth is centred at 475
        // and ends at 495.
        const glm::vec2 at{-475.0f + 50.0f * static_cast<float>(i), 0};
        const std::string n = std::to_string(i + 1);
        Entity& open =
            ui::panel(row, "Unlocked" + n, {0.5f, 0.5f}, at, {40, 40}, {0.3f, 0.62f, 0.3f, 1.0f});
        ui::text(open, "Number", n, {0.5f, 0.5f}, {0, 0}, {40, 40}, 20);
        Entity& shut = ui::panel(row, "Locked" + n, {0.5f, 0.5f}, at, {40, 40}, kLockColor);
        ui::text(shut, "Number", n, {0.5f, 0.5f}, {0, 0}, {40, 40}, 20, {0.5f, 0.5f, 0.5f, 1});
        // Both lists grow together, so the same index in each means the same marker: index 0 is
        // the one labelled 1. Both panels are still active at this point.
        strip.unlocked.push_back(&open);
        strip.locked.push_back(&shut);
    }
}

}  // namespace

void buildModeSelectScene(engine::Scene& scene) {
    using Mode = GameConstantsLocal::Mode;
    // The player is on the way to a mission: the world's drawing gets ready while they choose.
    scene.setWorldAhead(true);
    Entity& holder = scene.createEntity("SelectMode");
    auto& screen = holder.addComponent<SelectMode>();
    auto& click = holder.addComponent<engine::AudioSource>();
    click.clip = scene.engine().audio().clip(sounds::kButtonClick);
    // The sound source sits on the same entity as the screen, so the stored pointer lasts as long
    // as its user.
    screen.buttonClickSound = &click;

    Entity& canvas = ui::canvas(scene);
    // Match the height: a wide phone gets more room at the sides, never a squashed column.
    canvas.getComponent<engine::Canvas>()->matchWidthOrHeight = 1.0f;
    ui::fullPanel(canvas, "BackGround", {0.09f, 0.12f, 0.11f, 1.0f});
    ui::text(canvas, "Title", "SELECT MODE", {0.5f, 1.0f}, {0, -150}, {800, 80}, 56, kGold);
    ui::markCancel(ui::button(canvas, "OnClickBack", "BACK", {0.0f, 1.0f}, {110, -150}, {180, 70},
                              [&screen] { screen.OnClickBack(); }));

    // Day gets no lock card and its button isn't stored on the screen, so it stays available
    // whatever the player's progress.
    modeCard(canvas, "OnClickModeButton", Mode::Day, 0, screen);
    // From here each mode gets a pair in one slot, the open card first and then its lock. Both
    // pointers must be set, as they are the screen's handle for swapping one for the other.
    screen.chiefRescueModeBtn =
        &modeCard(canvas, "chiefRescueModeBtn", Mode::ChiefRescue, 1, screen);
    screen.chiefRescueModeLock = &lockCard(canvas, "chiefRescueModeLock", Mode::ChiefRescue, 1,
                                           [&screen] { screen.OnClickChiefRescueModeLock(); });
    screen.airstrikeModeBtn = &modeCard(canvas, "airstrikeModeBtn", Mode::Airstrike, 2, screen);
    screen.airstrikeModeLock = &lockCard(canvas, "airstrikeModeLock", Mode::Airstrike, 2,
                                         [&screen] { screen.OnClickAirstrikeModeLock(); });
    screen.nightModeBtn = &modeCard(canvas, "nightModeBtn", Mode::Night, 3, screen);
    screen.nightModeLock = &lockCard(canvas, "nightModeLock", Mode::Night, 3,
                                     [&screen] { screen.OnClickNightModeLock(); });
    // Nothing ever opens this mode, so the layout shows its lock.
    screen.commandoNightModeBtn =
        &modeCard(canvas, "commandoNightModeBtn", Mode::CommandoNight, 4, screen);
    screen.commandoNightModeBtn->setActive(false);
    screen.commandoNightModeLock =
        &lockCard(canvas, "commandoNightModeLock", Mode::CommandoNight, 4,
                  [&screen] { screen.OnClickCommandoNightModeLock(); });

    // The component lives on its own entity outside the canvas and reaches its markers only
    // through the two lists filled by the next call.
    auto& strip = scene.createEntity("Campaign2_Unlock").addComponent<Campaign2_Unlock>();
    campaignStrip(canvas, strip);

    Entity& info = ui::fullPanel(canvas, "infoPanel", {0, 0, 0, 0.6f});
    Entity& box =
        ui::panel(info, "Box", {0.5f, 0.5f}, {0, 0}, {760, 320}, {0.12f, 0.14f, 0.16f, 0.98f});
    Entity& statement = ui::text(box, "infoStatement", "", {0.5f, 0.5f}, {0, 50}, {680, 160}, 30);
    // The text starts empty; the screen keeps the text component so that one panel can serve
    // different messages.
    screen.infoStatement = statement.getComponent<engine::Text>();
    ui::button(
        box, "OnClickNightModeLockInfoOk", "OK", {0.5f, 0.0f}, {0, 60}, {200, 70},
        [&screen] { screen.OnClickNightModeLockInfoOk(); }, kModeColor);
    screen.infoPanel = &info;
    // Hiding the outer panel also hides the box, the message and the OK button, since they are all
    // its descendants.
    info.setActive(false);
}

}  // namespace game
