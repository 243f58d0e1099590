/*
 * Handles the main menu's buttons: each working one plays the click sound, then loads a scene,
 * toggles the sound, opens a page or quits. Scene start undoes what a level may have left behind
 * and matches the sound icon to the current volume.
 */
#include "game/frontend/MainMenuLocal.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneList.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/core/StorePages.h"

namespace game {

void MainMenuLocal::onSceneStarted() {
    platform().setCursorLocked(false);
    time().timeScale = 1.0f;
    // The volume may already be 0 from an earlier visit to this menu, so the icon is taken from it
    // rather than assumed on.
    if (soundButton) soundButton->picture = audio().volume() == 0.0f ? SoundOff : soundOn;
}

void MainMenuLocal::PlayButtonClick() {
    if (buttonClickSound) buttonClickSound->play();
}

void MainMenuLocal::OnClickPlay() {
    PlayButtonClick();
    // Play leads to whichever scene follows this one in the build order, so reordering scenes
    // changes its target.
    scenes().load(scenes().activePosition() + 1);
}

void MainMenuLocal::OnClickQuickStrikes() {
    PlayButtonClick();
    scenes().load(standalone::kMenuName);
}

void MainMenuLocal::OnClickSound() {
    PlayButtonClick();
    // The switch lasts until the game ends; it is not saved.
    if (audio().volume() != 0.0f) {
        audio().setVolume(0.0f);
        if (soundButton) soundButton->picture = SoundOff;
    } else {
        // Sound comes back at full volume, not at its earlier level: 0.6 goes to 0 and then to 1.
        audio().setVolume(1.0f);
        if (soundButton) soundButton->picture = soundOn;
    }
}

void MainMenuLocal::OnClickRate() {
    PlayButtonClick();
    openPage(StorePages::kThisGame);
}

void MainMenuLocal::OnClickMoreGames() {
    PlayButtonClick();
    openPage(StorePages::kMaker);
}

// Where nothing can open a browser, the player is told so rather than left guessing.
void MainMenuLocal::openPage(std::string_view url) {
    const bool opened = platform().openUrl(std::string(url));
    if (!pageStatus) return;
    // A successful opening also clears the message left by an earlier failure.
    pageStatus->text =
        opened ? "" : "No web browser could open the page. Visit " + std::string(url);
    if (!opened) log().info("menu: no browser for " + std::string(url));
}

void MainMenuLocal::OnClickExit() {
    PlayButtonClick();
    platform().quit();
}

void MainMenuLocal::OnClickPrivacyPolicy() {}

}  // namespace game
