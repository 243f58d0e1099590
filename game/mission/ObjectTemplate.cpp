/*
 * Spawns a copy from a template; without a build function it returns null and leaves the scene
 * untouched.
 */
#include "game/mission/ObjectTemplate.h"

#include "engine/core/Scene.h"

namespace game {

engine::Entity* ObjectTemplate::spawn(engine::Scene& scene, engine::Entity* parent) const {
    if (!build) return nullptr;
    return &scene.spawn(
        name,
        [this](engine::Entity& e) {
            // The pose is set before build runs, so the builder can rely on it.
            e.transform().setLocalPosition(position);
            e.transform().setLocalRotation(rotation);
            build(e);
        },
        parent);
}

}  // namespace game
