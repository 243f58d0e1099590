#include "game/scenes/GameScenes.h"

#include "engine/core/SceneList.h"
#include "game/core/SceneNames.h"
#include "game/scenes/ArtGalleryScene.h"
#include "game/scenes/MissionScene.h"

namespace game {

void registerGameScenes(engine::SceneList& list) {
    using namespace scenes;
    list.add(kSplashName, kSplash, buildSplashScene);
    list.add(kMainMenuName, kMainMenu, buildMainMenuScene);
    list.add(kModeSelectName, kModeSelect, buildModeSelectScene);
    list.add(kLevelSelectName, kLevelSelect, buildLevelSelectScene);
    list.addStaged(kArmouryName, kArmoury, {prepareArmouryArt, buildArmouryScene});
    list.add(kMissionName, kMission, buildMissionScene);
    list.add(kArtGalleryName, kArtGalleryPosition, buildArtGalleryScene);
    list.add("Range", 20, buildRangeScene);
}

}  // namespace game
