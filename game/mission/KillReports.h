#pragma once

namespace engine {
class Engine;
}

namespace game {

class GameConstantsLocal;

// How deaths and explosions reach the mission's tallies. The shooter kit and the gunships
// call these through the hooks the mission scene installs in them.
namespace KillReports {

// A character became a rag doll: the monster completes the special objective, a main target
// counts as a victim, anyone else as an enemy.
void characterDied(GameConstantsLocal& state, bool isMonster, bool victom);
// A gunship exploded: a replacement comes in unless this destruction reaches the target,
// then the tally goes up.
void helicopterDestroyed(engine::Engine& engine);
// A scripted explosion (door-opening or check-post) has finished.
void scriptedExplosionDone(GameConstantsLocal& state);

}  // namespace KillReports
}  // namespace game
