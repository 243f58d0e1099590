#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace game {

// Something the game makes copies of at run time (a badge, a replacement gunship): a name,
// the pose the copy starts at, and the function that fills it with its parts.
struct ObjectTemplate {
    std::string name;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::function<void(engine::Entity&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
    // A woken copy at the template's own pose (local to `parent` when one is given).
    engine::Entity* spawn(engine::Scene& scene, engine::Entity* parent = nullptr) const;
};

}  // namespace game
