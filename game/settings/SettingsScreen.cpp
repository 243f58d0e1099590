/*
 * Shows the settings panel and carries each press through to the stored settings. A button calls
 * adjust(), resetKeys() or beginKeyCapture(); changes go through edit(), which hands them to the
 * SettingsService and then calls refresh() to write the current values back into the texts. The
 * screen keeps no copy of the settings, only the pages, the texts and the action waiting for a
 * key. buildSettingsPanel() creates it hidden, so open() has to be called to show it.
 */
#include "game/settings/SettingsScreen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/settings/SettingsService.h"

namespace game {

namespace {

namespace ui = engine::ui;

const glm::vec4 kCard{0.05f, 0.07f, 0.08f, 0.96f};
const glm::vec4 kGold{0.95f, 0.82f, 0.35f, 1.0f};
const glm::vec4 kGo{0.72f, 0.42f, 0.12f, 1.0f};
const glm::vec4 kIdleTab{0.2f, 0.25f, 0.3f, 0.95f};
// Shared by the card and both pages, so that positions on a page and on the card mean the same
// place.
constexpr float kCardHeight = 540.0f;

float stepped(float value, int step, float by, float lo, float hi) {
    const float v = std::round((value + static_cast<float>(step) * by) / by) * by;
    return std::clamp(v, lo, hi);
}

// The format must take exactly one double. Text longer than the buffer would be cut, not overflow.
std::string fixed(float v, const char* format) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
    return buf;
}

// Rounds to the nearest whole number, halves upward: a render scale of 0.625 shows as 63%.
std::string percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%";
}

std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}

std::string upper(std::string s) {
    // toupper() is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

SettingsScreen::Setting volume(const char* id, const char* caption, float PlayerSettings::*v) {
    return {id, caption,
            [v](PlayerSettings& p, int s) { p.*v = stepped(p.*v, s, 0.1f, 0.0f, 1.0f); },
            [v](const PlayerSettings& p) { return percent(p.*v); }};
}

// The step is ignored, so the minus and the plus button both flip the value.
SettingsScreen::Setting toggle(const char* id, const char* caption, bool PlayerSettings::*v) {
    return {id, caption, [v](PlayerSettings& p, int) { p.*v = !(p.*v); },
            [v](const PlayerSettings& p) { return onOff(p.*v); }};
}

}  // namespace

// The list is built once and lives until the program ends. The button handlers keep references to
// its entries, so it must not be rebuilt or changed. Its order also decides where each row stands
// on the page.
const std::vector<SettingsScreen::Setting>& SettingsScreen::settings() {
    using P = PlayerSettings;
    static const std::vector<Setting> all = {
        {"mouseSensitivity", "MOUSE SENSITIVITY",
         [](P& p, int s) {
             p.mouseSensitivity = stepped(p.mouseSensitivity, s, 0.01f, P::kMinMouseSensitivity,
                                          P::kMaxMouseSensitivity);
         },
         [](const P& p) { return fixed(p.mouseSensitivity, "%.2f"); }},
        toggle("invertLook", "INVERT LOOK", &P::invertLook),
        {"gamepadSensitivity", "GAMEPAD SENSITIVITY",
         [](P& p, int s) {
             p.gamepadSensitivity = stepped(p.gamepadSensitivity, s, 0.25f,
                                            P::kMinGamepadSensitivity, P::kMaxGamepadSensitivity);
         },
         [](const P& p) { return fixed(p.gamepadSensitivity, "%.2fx"); }},
        volume("masterVolume", "MASTER VOLUME", &P::masterVolume),
        volume("musicVolume", "MUSIC VOLUME", &P::musicVolume),
        volume("effectsVolume", "EFFECTS VOLUME", &P::effectsVolume),
        toggle("fullscreen", "FULLSCREEN", &P::fullscreen),
        toggle("vsync", "VSYNC", &P::vsync),
        {"shadows", "SUN SHADOWS",
         [](P& p, int s) {
             // Goes round the three choices. Stepping back adds 2 instead of taking 1, which keeps
             // the number from going negative: Auto (0) back gives 2, Off, and Off forward gives 3
             // % 3 = 0, Auto.
             const int n = (static_cast<int>(p.shadows) + (s < 0 ? 2 : 1)) % 3;
             p.shadows = static_cast<P::Shadows>(n);
         },
         [](const P& p) { return upper(shadowsName(p.shadows)); }},
        {"renderScale", "RENDER SCALE",
         [](P& p, int s) {
             p.renderScale =
                 stepped(p.renderScale, s, 0.125f, P::kMinRenderScale, P::kMaxRenderScale);
         },
         [](const P& p) { return percent(p.renderScale); }},
    };
    return all;
}

SettingsService* SettingsScreen::service() {
    // Looked up on first use and then kept; while none is found, each call tries again.
    if (!service_) service_ = SettingsService::find(engine());
    return service_;
}

void SettingsScreen::open() {
    entity().setActive(true);
    showKeysPage(false);
    refresh();
}

void SettingsScreen::close() {
    // Drops a waiting capture, so that a reopened screen does not take the next key as a binding.
    capturing_ = nullptr;
    entity().setActive(false);
    // Called after the panel is hidden, and only if a callback was given.
    if (onClose) onClose();
}

// Switching pages also gives up a waiting capture. Pages and tabs that are not set are skipped.
void SettingsScreen::showKeysPage(bool keysShown) {
    capturing_ = nullptr;
    if (generalPage) generalPage->setActive(!keysShown);
    if (keysPage) keysPage->setActive(keysShown);
    for (auto [tab, lit] : {std::pair{generalTab, !keysShown}, std::pair{keysTab, keysShown}})
        if (auto* picture = tab ? tab->getComponent<engine::Image>() : nullptr)
            picture->color = lit ? kGo : kIdleTab;
    refresh();
}

// The one way to change settings from this screen. Without a service nothing happens; otherwise
// the texts are read afresh after the change.
void SettingsScreen::edit(const std::function<void(PlayerSettings&)>& change) {
    SettingsService* s = service();
    if (!s) return;
    s->changeAsShown(change);
    refresh();
}

void SettingsScreen::adjust(const Setting& setting, int step) {
    edit([&](PlayerSettings& p) { setting.change(p, step); });
}

void SettingsScreen::beginKeyCapture(const kit::KeyAction& action) {
    // Keeps the address, not a copy. refresh() and update() compare actions by address, so
    // kit::keyActions() has to hand out the same lasting objects each time.
    capturing_ = &action;
    refresh();
}

void SettingsScreen::resetKeys() {
    capturing_ = nullptr;
    edit([](PlayerSettings& p) { p.keys = kit::KeyBindings{}; });
}

void SettingsScreen::refresh() {
    // Without a service the screen shows the defaults.
    SettingsService* s = service();
    // What this run uses: a choice made on the command line shows as it is in effect.
    const PlayerSettings p = s ? s->current() : PlayerSettings{};
    for (auto& [id, text] : values)
        for (const Setting& setting : settings())
            if (id == setting.id && text) text->text = setting.show(p);
    for (auto& [action, text] : keys)
        if (text) text->text = action == capturing_ ? "PRESS A KEY" : upper(p.keys.*(action->key));
}

void SettingsScreen::update() {
    const engine::Input& in = input();
    // Tested first, so that the back key closes the screen only when no capture is waiting; during
    // one it just cancels.
    if (!capturing_) {
        if (in.backKeyDown()) close();
        return;
    }
    if (in.backKeyDown()) {
        capturing_ = nullptr;  // Escape gives up; it stays the back key
        refresh();
        return;
    }
    for (const std::string& key : in.keysDown()) {
        // The action is copied and capturing_ cleared before edit(), because edit() calls
        // refresh(), which would otherwise still show "PRESS A KEY".
        const kit::KeyAction* action = capturing_;
        capturing_ = nullptr;
        edit([&](PlayerSettings& p) {
            // A key does one thing: the action that had it takes this action's old key.
            for (const kit::KeyAction& other : kit::keyActions())
                if (&other != action && p.keys.*(other.key) == key)
                    p.keys.*(other.key) = p.keys.*(action->key);
            // Must come after the loop, which still needs the old key. If forward is W and back is
            // S, pressing S for forward first gives back W, then forward S.
            p.keys.*(action->key) = key;
        });
        // Only the first key of the frame is taken.
        return;
    }
}

// The handlers refer to the screen component on this panel, so they are valid as long as the panel
// is. The panel is returned switched off.
engine::Entity& buildSettingsPanel(engine::Entity& canvas, std::function<void()> onClose) {
    using engine::Entity;
    Entity& panel = ui::fullPanel(canvas, "settingsPanel", {0.0f, 0.0f, 0.0f, 0.6f});
    auto& screen = panel.addComponent<SettingsScreen>();
    screen.onClose = std::move(onClose);
    // 1000 x 540 units, below the ad banner's 90 across the top: a 20:9 screen is only 644
    // units high, a 4:3 one 1108 wide.
    Entity& card =
        ui::panel(panel, "settingsCard", {0.5f, 0.5f}, {0, -45}, {1000, kCardHeight}, kCard);
    screen.generalTab = &ui::button(
        card, "settingsGeneralTab", "SETTINGS", {0.5f, 0.5f}, {-120, 232}, {220, 52},
        [&screen] { screen.showKeysPage(false); }, kGo);
    // Both tabs start in the lit colour; showKeysPage(), which open() calls, sets the right one.
    screen.keysTab = &ui::button(
        card, "settingsKeysTab", "KEYS", {0.5f, 0.5f}, {120, 232}, {220, 52},
        [&screen] { screen.showKeysPage(true); }, kGo);
    ui::button(card, "settingsBack", "BACK", {0.5f, 0.5f}, {0, -228}, {240, 56},
               [&screen] { screen.close(); });

    // The pages lie over the tabs: they must not take the presses meant for them.
    Entity& general = ui::panel(card, "settingsGeneral", {0.5f, 0.5f}, {0, 0}, {1000, kCardHeight});
    general.getComponent<engine::Image>()->raycastTarget = false;
    screen.generalPage = &general;
    const auto& all = SettingsScreen::settings();
    for (size_t i = 0; i < all.size(); ++i) {
        const SettingsScreen::Setting& s = all[i];
        // Five rows per column: entry 7 goes right in row 2, at y 155 - 128 = 27. The ten settings
        // fill both columns, and an eleventh would land on entry 5.
        const float x = i < 5 ? -250.0f : 250.0f;
        const float y = 155.0f - 64.0f * static_cast<float>(i % 5);
        Entity& label = ui::text(general, std::string("settingsLabel_") + s.id, s.caption,
                                 {0.5f, 0.5f}, {x - 110, y}, {250, 40}, 22);
        label.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
        ui::button(general, std::string("settingsLess_") + s.id, "-", {0.5f, 0.5f}, {x + 45, y},
                   {48, 44}, [&screen, &s] { screen.adjust(s, -1); });
        Entity& value = ui::text(general, std::string("settingsValue_") + s.id, "", {0.5f, 0.5f},
                                 {x + 130, y}, {110, 40}, 24, kGold);
        // The text starts blank and is filled by refresh(), which finds the setting by this id.
        screen.values.emplace_back(s.id, value.getComponent<engine::Text>());
        ui::button(general, std::string("settingsMore_") + s.id, "+", {0.5f, 0.5f}, {x + 215, y},
                   {48, 44}, [&screen, &s] { screen.adjust(s, +1); });
    }

    Entity& keysPage = ui::panel(card, "settingsKeys", {0.5f, 0.5f}, {0, 0}, {1000, kCardHeight});
    keysPage.getComponent<engine::Image>()->raycastTarget = false;
    screen.keysPage = &keysPage;
    const auto actions = kit::keyActions();
    for (size_t i = 0; i < actions.size(); ++i) {
        const kit::KeyAction& a = actions[i];
        // Seven rows per column: action 9 goes right in row 2, at y 168 - 104 = 64. There is room
        // for 14 actions; a fifteenth would cover action 7.
        const float x = i < 7 ? -250.0f : 250.0f;
        const float y = 168.0f - 52.0f * static_cast<float>(i % 7);
        Entity& label = ui::text(keysPage, std::string("settingsKeyLabel_") + a.id, a.caption,
                                 {0.5f, 0.5f}, {x - 100, y}, {230, 40}, 22);
        label.getComponent<engine::Text>()->alignment = engine::TextAlign::Left;
        Entity& key =
            ui::button(keysPage, std::string("settingsKey_") + a.id, " ", {0.5f, 0.5f},
                       {x + 120, y}, {190, 46}, [&screen, &a] { screen.beginKeyCapture(a); });
        // Child 0 of the button is its caption, which refresh() sets to the key name or the
        // prompt.
        screen.keys.emplace_back(&a, key.child(0)->getComponent<engine::Text>());
    }
    ui::button(keysPage, "settingsResetKeys", "RESET KEYS", {0.5f, 0.5f}, {320, -228}, {240, 56},
               [&screen] { screen.resetKeys(); });
    // Only the general page is left switched on, matching the page that open() shows first.
    keysPage.setActive(false);
    panel.setActive(false);
    return panel;
}

}  // namespace game
