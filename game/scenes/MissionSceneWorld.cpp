#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Terrain.h"
#include "game/scenes/MissionSceneParts.h"
#include "kit/KitLayers.h"
#include "kit/MeshShapes.h"

namespace game::missionScene {

namespace {
// Level files place the player near their origin and the base ahead (-Z); this puts that
// stretch in the middle of the valley, clear of the lake.
const glm::vec3 kBaseOrigin{-25.0f, 0.0f, 35.0f};

const char* propMesh(PropPlacement::Kind kind) {
    switch (kind) {
        case PropPlacement::Kind::Box:
            return "crate";
        case PropPlacement::Kind::Wall:
            return "wall";
        case PropPlacement::Kind::Rock:
            return "rock_large";
        case PropPlacement::Kind::Building:
            return "building";
    }
    return "crate";
}
}  // namespace

glm::vec3 worldPoint(const glm::vec3& p) {
    const glm::vec3 w = p + kBaseOrigin;
    return {w.x, w.y + art::TerrainShape::height(w.x, w.z), w.z};
}

void buildWorld(engine::Scene& scene) {
    auto& art = art::ArtLibrary::shared();
    engine::Entity& terrain = scene.createEntity("Terrain");
    terrain.setLayer(kit::layers::kWorld);
    terrain.setTag("Terrain");
    auto& r = terrain.addComponent<engine::MeshRenderer>();
    r.mesh = art.mesh("terrain");
    r.material = art.material("terrain");
    auto& ground = terrain.addComponent<engine::MeshCollider>();
    ground.mesh = r.mesh;

    engine::Entity& sun = scene.createEntity("Directional Light");
    sun.transform().setEulerAngles({-50.0f, 30.0f, 0.0f});
    sun.addComponent<engine::Light>().intensity = 1.1f;
}

void buildProp(engine::Scene& scene, engine::Entity& parent, const PropPlacement& placement) {
    engine::Entity& e = scene.createEntity("Prop", &parent);
    e.setLayer(kit::layers::kWorld);
    e.transform().setPosition(worldPoint(placement.position));
    e.transform().setEulerAngles({0.0f, placement.yaw, 0.0f});
    e.addComponent<engine::BoxCollider>().size = placement.size;
    // The art is scaled to the size the level asks for, so what is seen is what stops bullets.
    engine::Entity& look = scene.createEntity("Look", &e);
    auto& r = look.addComponent<engine::MeshRenderer>();
    auto& art = art::ArtLibrary::shared();
    r.mesh = art.mesh(propMesh(placement.kind));
    r.material = art.material("vertexColor");
    if (!r.mesh) {
        r.mesh = kit::shapes::box("prop", placement.size, {0.5f, 0.45f, 0.4f, 1.0f});
        return;
    }
    const glm::vec3 extent = glm::max(r.mesh->boundsMax - r.mesh->boundsMin, glm::vec3(1e-3f));
    const glm::vec3 centre = (r.mesh->boundsMax + r.mesh->boundsMin) * 0.5f;
    const glm::vec3 scale = placement.size / extent;
    look.transform().setLocalScale(scale);
    look.transform().setLocalPosition(-centre * scale);
}

void buildStartPoint(engine::Scene& scene, engine::Entity& container, const LevelLayout& level) {
    engine::Entity& start = scene.createEntity("Start" + std::to_string(level.level), &container);
    start.transform().setPosition(worldPoint(level.start) + glm::vec3(0.0f, 0.05f, 0.0f));
    start.transform().setEulerAngles({0.0f, level.startYaw, 0.0f});
}

}  // namespace game::missionScene
