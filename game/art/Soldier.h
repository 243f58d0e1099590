#pragma once

#include <string>

namespace engine {
class Scene;
class Entity;
}  // namespace engine

namespace game::art {

// A figure made of parts that SoldierPose moves: Body/Hips/{Torso/{Head, ArmL,
// ArmR/Hand}, LegL, LegR}. Feet at the entity's origin, facing -z. `look` is a
// CharacterLook name; `gun` a gun mesh name put in the right hand ("" = none).
engine::Entity& spawnSoldier(engine::Scene& scene, const std::string& name,
                             const std::string& look = "enemy",
                             const std::string& gun = "assault_rifle",
                             engine::Entity* parent = nullptr);

}  // namespace game::art
