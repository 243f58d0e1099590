#pragma once

#include <string>

namespace engine {
class SceneList;
class Scene;
}  // namespace engine

namespace game {

// Registers every scene of the game in the scene list.
void registerGameScenes(engine::SceneList& list);

// The builders, one per screen.
void buildSplashScene(engine::Scene& scene);
void buildMainMenuScene(engine::Scene& scene);
void buildModeSelectScene(engine::Scene& scene);
void buildLevelSelectScene(engine::Scene& scene);
// The armoury loads in two stages: its gun art is made first, then the screen.
void prepareArmouryArt(engine::Scene& scene);
void buildArmouryScene(engine::Scene& scene);
// The stand-alone levels: their menu, their level list, and a level scene by its name.
void buildStandaloneMenuScene(engine::Scene& scene);
void buildLevelsScene(engine::Scene& scene);
void buildStandaloneLevelScene(engine::Scene& scene, const std::string& sceneName);
// Puts the plain AdMob component, tagged "Admob", into the world once.
void ensureAdmobAds(engine::Scene& scene);
// A screen that is not built yet: says so, and offers the way back.
void buildPlaceholderScene(engine::Scene& scene);
// The training range: the kit's soldiers, a barrel and grenades to try the weapons on.
void buildRangeScene(engine::Scene& scene);

}  // namespace game
