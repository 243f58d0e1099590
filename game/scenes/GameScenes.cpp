/*
 * Gives the scene list a name, a position and a builder function for each screen, without building
 * one itself. The campaign screens and the stand-alone ones go into the same list, and the
 * numbered stand-alone levels share one builder that tells them apart by scene name.
 */
#include "game/scenes/GameScenes.h"

#include <string>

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

    list.add(standalone::kMenuName, standalone::kMenuPosition, buildStandaloneMenuScene);
    list.add(standalone::kLevelsSceneName, standalone::position(standalone::kLevelsSceneIndex),
             buildLevelsScene);
    for (int n = 1; n <= standalone::kLevelCount; ++n) {
        const std::string name = std::to_string(n);
        // The lambda copies the name, because the loop's string ends with each pass while the
        // builder is kept for later. For n = 3 it builds scene "3".
        list.add(name, standalone::position(n),
                 [name](engine::Scene& s) { buildStandaloneLevelScene(s, name); });
    }
    list.add(standalone::kLevel15Name, standalone::position(standalone::kLevel15Index),
             [](engine::Scene& s) { buildStandaloneLevelScene(s, standalone::kLevel15Name); });
}

}  // namespace game
