#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/mission/ObjectiveRegistry.h"
#include "game/scenes/MissionSceneParts.h"

namespace game::missionScene {

using engine::Entity;

Entity& buildObjective(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
                       Entity& player) {
    return placement.kind->build(scene, parent, placement, player);
}

LevelGroup buildLevelGroup(engine::Scene& scene, Entity& container, const LevelLayout& level,
                           const std::string& name, Entity& player, bool night) {
    LevelGroup out;
    Entity& group = scene.createEntity(name, &container);
    group.setActive(false);
    out.group = &group;
    Entity& enemies = scene.createEntity("Enemies", &group);
    Entity& helicopters = scene.createEntity("Helicopters", &group);
    helicopters.setActive(false);
    Entity& props = scene.createEntity("Props", &group);
    for (size_t i = 0; i < level.soldiers.size(); ++i)
        buildSoldier(scene, enemies, level.soldiers[i], "Soldier" + std::to_string(i + 1));
    if (level.objective) {
        Entity& obj = buildObjective(scene, enemies, *level.objective, player);
        obj.setActive(false);  // the mission switches it on once the enemies are dead
        out.objective = &obj;
        // A security room stands open from the start: only its objective is held back
        // in the Day levels.
        if (level.objective->kind->activeFromStart) obj.setActive(true);
    }
    for (size_t i = 0; i < level.wave.size(); ++i)
        buildGunship(scene, &helicopters, level.wave[i], "Gunship" + std::to_string(i + 1));
    if (level.lateTarget) {
        Entity& late = buildSoldier(scene, enemies, *level.lateTarget, "MainTarget");
        late.setActive(false);  // the mission switches him on after the minimum kills
        out.lateTarget = &late;
    }
    for (const PropPlacement& p : level.props) buildProp(scene, props, p, night);
    return out;
}

}  // namespace game::missionScene
