#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Entity;
class Text;
}  // namespace engine

namespace game {

// The mode select screen: one button per mission mode, a lock button in place of each mode
// that is still closed (with a message saying what opens it), and the choice handed on to
// the level select through the shared state's SelectedMode.
class SelectMode : public engine::Component {
  public:
    engine::AudioSource* buttonClickSound = nullptr;
    engine::Entity* nightModeBtn = nullptr;
    engine::Entity* nightModeLock = nullptr;
    engine::Entity* chiefRescueModeBtn = nullptr;
    engine::Entity* chiefRescueModeLock = nullptr;
    engine::Entity* commandoNightModeBtn = nullptr;
    engine::Entity* commandoNightModeLock = nullptr;
    engine::Entity* airstrikeModeBtn = nullptr;
    engine::Entity* airstrikeModeLock = nullptr;
    engine::Entity* infoPanel = nullptr;
    engine::Text* infoStatement = nullptr;

    // The lock messages, one place for the screen's texts.
    static constexpr const char* kNightModeLockMessage =
        "You Need to Play Aerial Strike Assault First to Unlock Night Assault.";
    static constexpr const char* kChiefRescueModeLockMessage =
        "You Need to Play Mountain assault First to Unlock Commando Rescue Mission.";
    static constexpr const char* kCommandoNightModeLockMessage =
        "You Need to Play Commando Rescue assault First to Unlock Commando Night Assault "
        "Mission.";
    static constexpr const char* kAirstrikeModeLockMessage =
        "You Need to Play Commando Rescue Mission First to Unlock Aerial Strike Assault.";

    void onSceneStarted() override;

    // `mode` is 1-based: 1 Day, 2 Night, 3 ChiefRescue, 4 CommandoNight, 5 Airstrike.
    void OnClickModeButton(int mode);
    void OnClickSelect();
    void OnClickBack();
    void OnClickNightModeLock();
    void OnClickChiefRescueModeLock();
    void OnClickCommandoNightModeLock();
    void OnClickAirstrikeModeLock();
    void OnClickNightModeLockInfoOk();
    void PlayButtonClick();

  private:
    void showLockState(engine::Entity* button, engine::Entity* lock, bool unlocked);
    void showInfo(const char* message);
};

}  // namespace game
