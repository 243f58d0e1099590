#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/mission/LevelLayout.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace kit {
class FPSPlayer;
}

namespace game {

class GamePlay;
struct GunRecord;
struct ObjectTemplate;

// The pieces the mission scene is put together from (one file each).
namespace missionScene {

// Where a level's coordinates start in the world: the bases stand in a quiet valley away
// from the lake.
glm::vec3 worldPoint(const glm::vec3& levelPoint);

// The terrain, the lake, and the sun (the moon at night).
void buildWorld(engine::Scene& scene, bool night);
// The player with camera, weapons (no weapon, knife, the catalogue's guns) and the kit hooks
// of the mission (death fade-out, head shots, the slow-motion bullet).
kit::FPSPlayer& buildPlayer(engine::Scene& scene, GamePlay& gp, const std::vector<GunRecord>& guns);

// A level's content group: child 0 enemies and objective, child 1 the helicopter wave,
// child 2 cover and buildings. The special objective object, if any, is returned.
struct LevelGroup {
    engine::Entity* group = nullptr;
    engine::Entity* objective = nullptr;
    engine::Entity* lateTarget = nullptr;  // a main target held back until the minimum kills
};
LevelGroup buildLevelGroup(engine::Scene& scene, engine::Entity& container,
                           const LevelLayout& level, const std::string& name,
                           engine::Entity& player, bool night);
// A start point under `container`.
void buildStartPoint(engine::Scene& scene, engine::Entity& container, const LevelLayout& level);

// One soldier (or the monster) under `parent`, with brain, rifle, damage, hit zones and bar.
engine::Entity& buildSoldier(engine::Scene& scene, engine::Entity& parent,
                             const SoldierPlacement& placement, const std::string& name);
// One gunship (its root) under `parent`, with its waypoint ring.
engine::Entity& buildGunship(engine::Scene& scene, engine::Entity* parent,
                             const GunshipPlacement& placement, const std::string& name);
// A template that makes the gunship at its own place (for replacements).
ObjectTemplate gunshipTemplate(const GunshipPlacement& placement, const std::string& name);
// The objective prop of a level under `parent`.
engine::Entity& buildObjective(engine::Scene& scene, engine::Entity& parent,
                               const ObjectivePlacement& placement, engine::Entity& player);
// Cover, walls, rocks, buildings and the rest of a base; `night` hangs lamps on buildings and
// towers.
void buildProp(engine::Scene& scene, engine::Entity& parent, const PropPlacement& placement,
               bool night);

}  // namespace missionScene
}  // namespace game
