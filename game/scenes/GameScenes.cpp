#include "game/scenes/GameScenes.h"

#include "engine/core/SceneList.h"
#include "game/scenes/SceneNames.h"

namespace game {

void registerGameScenes(engine::SceneList& list) {
    using namespace scenes;
    list.add(kSplashName, kSplash, buildSplashScene);
    list.add(kMainMenuName, kMainMenu, buildMainMenuScene);
    list.add(kModeSelectName, kModeSelect, buildPlaceholderScene);
    list.add(kLevelSelectName, kLevelSelect, buildPlaceholderScene);
    list.add(kArmouryName, kArmoury, buildPlaceholderScene);
    list.add(kMissionName, kMission, buildPlaceholderScene);
}

}  // namespace game
