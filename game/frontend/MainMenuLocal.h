#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

// The main menu: play, sound switch, rating and more-games pages, exit.
class MainMenuLocal : public engine::Component {
  public:
    engine::AudioSource* buttonClickSound = nullptr;
    std::string soundOn;
    std::string SoundOff;
    engine::Image* soundButton = nullptr;

    void onSceneStarted() override;

    void OnClickPlay();
    // The stand-alone levels, through their own menu.
    void OnClickQuickStrikes();
    void OnClickRate();
    void OnClickMoreGames();
    void OnClickExit();
    void OnClickPrivacyPolicy();
    void OnClickSound();
    void PlayButtonClick();
};

}  // namespace game
