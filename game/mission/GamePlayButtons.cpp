/*
 * Holds the level behind a pop-up with the background sound switched off; dismissing it, by key or
 * by button, sets the time scale to 1 and enables the countdown on the canvas object. The
 * end-panel buttons load another scene and then ask an ad network for an interstitial. Scene
 * objects are looked up at each use, and a missing one just skips its step.
 */
#include "game/mission/GamePlayButtons.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdmobAds.h"
#include "game/core/MessageNames.h"
#include "game/core/SceneNames.h"
#include "game/core/SharedGameState.h"
#include "game/mission/timerscript.h"

namespace game {

// Looked up on first use and then held by this component. The result can still be null, so callers
// check it, and the next call tries again.
AdClients* GamePlayButtons::clients() {
    if (!clients_) clients_ = AdNetworks::clientsOf(engine());
    return clients_.get();
}

void GamePlayButtons::setBackgroundSound(bool on) {
    if (engine::Entity* bg = engine().find("BackGround"))
        if (auto* sound = bg->getComponent<engine::AudioSource>()) sound->setEnabled(on);
}

void GamePlayButtons::startCountdown() {
    if (engine::Entity* canvas = engine().find(messages::kCanvas))
        if (auto* countdown = canvas->getComponent<timerscript>()) countdown->setEnabled(true);
}

void GamePlayButtons::onSceneStarted() {
    setBackgroundSound(false);
    if (PopUp) PopUp->setActive(true);
}

void GamePlayButtons::update() {
    if (!input().getKeyDown("o")) return;
    time().timeScale = 1.0f;
    if (PopUp) PopUp->setActive(false);
    startCountdown();
}

void GamePlayButtons::OKBtn() {
    time().timeScale = 1.0f;
    setBackgroundSound(true);
    startCountdown();
    // The pop-up's button closes it as well; the rules leave that to the button.
    if (PopUp) PopUp->setActive(false);
}

void GamePlayButtons::NextBtn() {
    scenes().load(standalone::kLevelsSceneName);
    showInterstitialInTurn();
}

void GamePlayButtons::ReplayBtn() {
    scenes().load(standalone::kLevelsSceneName);
    showInterstitialInTurn();
}

void GamePlayButtons::MainMenuBtn() {
    time().timeScale = 1.0f;
    scenes().load("MainMenu");
    if (AdClients* c = clients()) c->vista().legacyShow();
}

// The counter advances even when nothing could be shown, so an absent network does not hold up the
// others. From 0, four presses take the branches 0, 1, 2 and 0 again.
void GamePlayButtons::showInterstitialInTurn() {
    AdClients* c = clients();
    // Which network's interstitial this press shows; kept in the shared state across scenes.
    std::int32_t& Counter = sharedState(*this).GamePlayButtonsCounter;
    if (Counter == 0) {
        if (c) c->vista().legacyShow();
        Counter = 1;
    } else if (Counter == 1) {
        if (engine::Entity* holder = engine().findWithTag("Admob"))
            if (auto* admob = holder->getComponent<AdmobAds>()) admob->ShowInterstitial();
        Counter = 2;
    } else if (Counter == 2) {
        if (c) {
            auto& chartboost = c->chartboost();
            // With nothing cached, this turn only requests an ad, which the next Chartboost turn,
            // three presses later, can then show.
            if (chartboost.hasInterstitial(ads::kChartboostDefaultLocation))
                chartboost.showInterstitial(ads::kChartboostDefaultLocation);
            else
                chartboost.cacheInterstitial(ads::kChartboostDefaultLocation);
        }
        Counter = 0;
    }
}

}  // namespace game
