#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace game {

// The main menu: play, sound switch, rating and more-games pages, exit.
class MainMenuLocal : public engine::Component {
  public:
    engine::AudioSource* buttonClickSound = nullptr;
    std::string soundOn;
    std::string SoundOff;
    engine::Image* soundButton = nullptr;
    // Says so when a store page cannot be opened (no browser on this machine).
    engine::Text* pageStatus = nullptr;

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

  private:
    void openPage(std::string_view url);
};

}  // namespace game
