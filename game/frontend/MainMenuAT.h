#pragma once

#include "engine/core/Component.h"

namespace game {

// The stand-alone levels' own menu: play leads to the level list; rating, more games, exit.
class MainMenuAT : public engine::Component {
  public:
    void PlayBtn();
    void RateUs();
    void MoreFun();
    void Exit();
    void YesBtn() {}
    void NoBtn() {}
    // Back to the game's main menu (the way this campaign is entered).
    void BackBtn();

    void onSceneStarted() override;
    void update() override;
};

}  // namespace game
