#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace kit {
class FPSPlayer;
}

namespace game {

class GamePlay;

// The mission screen: the level content of every campaign, the player and the HUD.
void buildMissionScene(engine::Scene& scene);

// The mission's widgets, wired into the mission controller: HUD, objective panel, pause,
// gun chooser (one button per gun title), revive, cleared, failed and mode-unlock panels,
// loading overlay; the aiming feedback of `player` (none when null). Used by the mission scene
// and by tests that build small missions.
void buildMissionHud(engine::Scene& scene, GamePlay& gp, const std::vector<std::string>& gunTitles,
                     kit::FPSPlayer* player = nullptr);

}  // namespace game
