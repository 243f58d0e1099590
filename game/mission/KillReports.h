#pragma once

namespace engine {
class Engine;
}

namespace game {

// How deaths and explosions reach the mission's tallies. The shooter kit calls these through
// the hooks the mission scene installs in it.
namespace KillReports {

// A character became a rag doll: the monster completes the special objective, a main target
// counts as a victim, anyone else as an enemy.
void characterDied(bool isMonster, bool victom);
// A gunship exploded: a replacement comes in unless this destruction reaches the target,
// then the tally goes up.
void helicopterDestroyed(engine::Engine& engine);
// A scripted explosion (door-opening or check-post) has finished.
void scriptedExplosionDone();

}  // namespace KillReports
}  // namespace game
