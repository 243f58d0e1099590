/*
 * Builds the main menu: a title, three rows of two buttons, a sound button, a status line and the
 * settings panel. The buttons call into one MainMenuLocal component, which is set up first because
 * their callbacks refer to it. SETTINGS is the exception, as it opens a panel that does not exist
 * yet when the button is made.
 */
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameSounds.h"
#include "game/frontend/MainMenuLocal.h"
#include "game/hud/CountGameFPS.h"
#include "game/scenes/GameScenes.h"
#include "game/settings/SettingsScreen.h"

namespace game {

void buildMainMenuScene(engine::Scene& scene) {
    using namespace engine;
    Entity& holder = scene.createEntity("MainMenuLocal");
    auto& menu = holder.addComponent<MainMenuLocal>();
    auto& click = holder.addComponent<AudioSource>();
    click.clip = scene.engine().audio().clip(sounds::kButtonClick);
    menu.buttonClickSound = &click;
    // The icon names have to be set before the sound button is built, because it takes its first
    // picture from soundOn.
    menu.soundOn = "icon_sound_on";
    menu.SoundOff = "icon_sound_off";

    Entity& canvas = ui::canvas(scene);
    ui::fullPanel(canvas, "BackGround", {0.09f, 0.12f, 0.11f, 1.0f});
    // The top 90 units are left to the ad banner.
    ui::text(canvas, "Title", "RIDGELINE STRIKE", {0.5f, 1.0f}, {0, -170}, {1000, 110}, 76,
             {0.92f, 0.86f, 0.62f, 1.0f});

    // Rows placed from the top, under the title, so they fit from 20:9 to 4:3.
    const glm::vec2 size{360, 84};
    // Rows 0, 1 and 2 lie 300, 400 and 500 units below the top edge. With buttons of 360 by 84 at
    // x -190 and 190, this leaves gaps of 16 units between rows and 20 between columns.
    auto row = [](int i) { return glm::vec2(0.0f, -300.0f - 100.0f * static_cast<float>(i)); };
    ui::button(canvas, "OnClickPlay", "PLAY", {0.5f, 1.0f}, row(0) + glm::vec2(-190, 0), size,
               [&menu] { menu.OnClickPlay(); }, {0.72f, 0.42f, 0.12f, 1.0f});
    ui::button(canvas, "OnClickQuickStrikes", "QUICK STRIKES", {0.5f, 1.0f},
               row(0) + glm::vec2(190, 0), size, [&menu] { menu.OnClickQuickStrikes(); },
               {0.45f, 0.3f, 0.1f, 1.0f});
    ui::button(canvas, "OnClickRate", "RATE US", {0.5f, 1.0f}, row(1) + glm::vec2(-190, 0), size,
               [&menu] { menu.OnClickRate(); });
    ui::button(canvas, "OnClickMoreGames", "MORE GAMES", {0.5f, 1.0f}, row(1) + glm::vec2(190, 0),
               size, [&menu] { menu.OnClickMoreGames(); });
    // A shared slot for a pointer that is filled at the end of this function. The callback keeps
    // its own share, so the slot outlives the function, and a press while it is still null does
    // nothing.
    auto settings = std::make_shared<SettingsScreen*>(nullptr);
    ui::button(canvas, "OnClickSettings", "SETTINGS", {0.5f, 1.0f}, row(2) + glm::vec2(-190, 0),
               size, [settings] {
                   if (*settings) (*settings)->open();
               });
    ui::button(canvas, "OnClickExit", "EXIT", {0.5f, 1.0f}, row(2) + glm::vec2(190, 0), size,
               [&menu] { menu.OnClickExit(); });
    Entity& status = ui::text(canvas, "pageStatus", "", {0.5f, 0.0f}, {0, 130}, {1000, 40}, 24,
                              {0.95f, 0.82f, 0.35f, 1.0f});
    menu.pageStatus = status.getComponent<Text>();
    Entity& sound = ui::button(
        canvas, "soundButton", "", {1.0f, 1.0f}, {-70, -160}, {96, 96},
        [&menu] { menu.OnClickSound(); }, {1, 1, 1, 1}, menu.soundOn);
    // The menu keeps the button's image, not the button, so that it can change the picture.
    menu.soundButton = sound.getComponent<Image>();
    ui::button(canvas, "OnClickPrivacyPolicy", "PRIVACY POLICY", {0.0f, 0.0f}, {150, 50}, {260, 56},
               [&menu] { menu.OnClickPrivacyPolicy(); }, {0.15f, 0.18f, 0.2f, 0.9f});

    // Last, so it lies over everything else on the menu.
    *settings = buildSettingsPanel(canvas, [] {}).getComponent<SettingsScreen>();

    scene.createEntity("FPS").addComponent<CountGameFPS>();
}

}  // namespace game
