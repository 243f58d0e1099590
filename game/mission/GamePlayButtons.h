#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace game {

class AdClients;

// The start pop-up and the end-panel buttons of a stand-alone level. Next and replay go back
// to the level list and show an interstitial, turn about, from three networks.
class GamePlayButtons : public engine::Component {
  public:
    engine::Entity* PopUp = nullptr;
    void NextBtn();
    void ReplayBtn();
    void MainMenuBtn();
    void OKBtn();

    void onSceneStarted() override;
    void update() override;

  private:
    void startCountdown();
    void setBackgroundSound(bool on);
    void showInterstitialInTurn();
    AdClients* clients();
    std::shared_ptr<AdClients> clients_;
};

}  // namespace game
