/*
 * Handles the stand-alone menu's buttons, each leading to a scene load, a web page or quitting. A
 * banner is requested on entry if an ad manager exists.
 */
#include "game/frontend/MainMenuAT.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdsManager.h"
#include "game/core/SceneNames.h"
#include "game/core/StorePages.h"

namespace game {

void MainMenuAT::onSceneStarted() {
    if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

void MainMenuAT::update() {
    // The back key leaves the game altogether; only BackBtn() returns to the main menu.
    if (input().backKeyDown()) platform().quit();
}

void MainMenuAT::PlayBtn() {
    scenes().load(standalone::kLevelsSceneName);
}

void MainMenuAT::RateUs() {
    platform().openUrl(std::string(StorePages::kOtherGame));
}

void MainMenuAT::MoreFun() {
    platform().openUrl(std::string(StorePages::kMaker));
}

void MainMenuAT::Exit() {
    platform().quit();
}

void MainMenuAT::BackBtn() {
    scenes().load(scenes::kMainMenuName);
}

}  // namespace game
