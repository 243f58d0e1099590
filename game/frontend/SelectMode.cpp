/*
 * Shows which mission modes are open and records the chosen one. At scene start, stored flags
 * decide between a mode's button and its lock. A mode click writes SelectedMode to the shared
 * state before it loads the next scene in the list. The lock buttons share one info panel.
 */
#include "game/frontend/SelectMode.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneList.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SharedGameState.h"
#include "game/frontend/FrontEndAds.h"

namespace game {

void SelectMode::onSceneStarted() {
    // The CommandoNight button and lock stay as the layout made them: nothing opens that mode.
    showLockState(nightModeBtn, nightModeLock, store().getInt(keys::kNightMode) != 0);
    showLockState(chiefRescueModeBtn, chiefRescueModeLock,
                  store().getInt(keys::kChiefRescueMode) != 0);
    showLockState(airstrikeModeBtn, airstrikeModeLock, store().getInt(keys::kAirstrikeMode) != 0);
}

// Button and lock get opposite states, so a closed mode offers its lock in place of the button.
void SelectMode::showLockState(engine::Entity* button, engine::Entity* lock, bool unlocked) {
    if (lock) lock->setActive(!unlocked);
    if (button) button->setActive(unlocked);
}

void SelectMode::PlayButtonClick() {
    if (buttonClickSound) buttonClickSound->play();
}

// Button 3 becomes enumerator 2, so the order of Mode must match the button numbers. A number
// outside 1 to 5 keeps the previous SelectedMode and still moves on.
void SelectMode::OnClickModeButton(int mode) {
    PlayButtonClick();
    if (mode >= 1 && mode <= 5)
        missionState(*this).SelectedMode = static_cast<GameConstantsLocal::Mode>(mode - 1);
    OnClickSelect();
}

void SelectMode::OnClickSelect() {
    scenes().load(scenes().activePosition() + 1);
}

void SelectMode::OnClickBack() {
    FrontEndAds::showVistaAd(engine());
    PlayButtonClick();
    scenes().load(scenes().activePosition() - 1);
}

void SelectMode::showInfo(const char* message) {
    PlayButtonClick();
    if (infoStatement) infoStatement->text = message;
    if (infoPanel) infoPanel->setActive(true);
}

void SelectMode::OnClickNightModeLock() {
    showInfo(kNightModeLockMessage);
}
void SelectMode::OnClickChiefRescueModeLock() {
    showInfo(kChiefRescueModeLockMessage);
}
void SelectMode::OnClickCommandoNightModeLock() {
    showInfo(kCommandoNightModeLockMessage);
}
void SelectMode::OnClickAirstrikeModeLock() {
    showInfo(kAirstrikeModeLockMessage);
}

// Closes the panel for all four lock messages, not just the night one.
void SelectMode::OnClickNightModeLockInfoOk() {
    PlayButtonClick();
    if (infoPanel) infoPanel->setActive(false);
}

}  // namespace game
