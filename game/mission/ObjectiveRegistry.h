#pragma once

#include <span>
#include <string_view>

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace game {

struct ObjectivePlacement;

// One kind of level objective: the name a level file gives it and the code that builds it.
// The level files are checked against this table and the mission scene builds from it, so a
// new kind is one entry here, one builder and its level data.
struct ObjectiveKind {
    using Builder = engine::Entity& (*)(engine::Scene& scene, engine::Entity& parent,
                                        const ObjectivePlacement& placement,
                                        engine::Entity& player);
    std::string_view name;  // the level file's `kind`
    Builder build = nullptr;
    bool activeFromStart = false;  // stands in the level from the start, not after the enemies
};

// Every kind the level files may name. The table lives with the builders (game/scenes); this
// layer only reads it.
std::span<const ObjectiveKind> objectiveKinds();
// The kind named `name`, or null.
const ObjectiveKind* findObjectiveKind(std::string_view name);

}  // namespace game
