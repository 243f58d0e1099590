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

using PropKind = PropPlacement::Kind;

const char* propMesh(PropKind kind) {
    switch (kind) {
        case PropKind::Box:
            return "crate";
        case PropKind::Wall:
            return "wall";
        case PropKind::Rock:
            return "rock_large";
        case PropKind::Building:
            return "building";
        case PropKind::Rooftop:
            return "building_flat";
        case PropKind::Tower:
            return "tower";
        case PropKind::Bunker:
            return "bunker";
        case PropKind::Sandbags:
            return "sandbags";
        case PropKind::Tent:
            return "tent";
        case PropKind::Fence:
            return "fence";
        case PropKind::Tree:
            return "tree_pine";
        case PropKind::Lamp:
            return "lamp_post";
        case PropKind::Rails:
            return "rails";
        case PropKind::LaunchPad:
            return "launch_pad";
    }
    return "crate";
}

// Art that keeps its own size and stands on the floor of its box (a tower's box is its legs,
// a launch pad's its slab); the rest is stretched to fill the box the level asks for.
bool keepsItsOwnSize(PropKind kind) {
    switch (kind) {
        case PropKind::Tower:
        case PropKind::Tent:
        case PropKind::Fence:
        case PropKind::Tree:
        case PropKind::Lamp:
        case PropKind::LaunchPad:
            return true;
        default:
            return false;
    }
}

const glm::vec3 kLampColour{1.0f, 0.78f, 0.5f};

// A lamp at `localPoint` of a prop: its glowing glass and the light it throws.
void addLamp(engine::Scene& scene, engine::Entity& prop, const glm::vec3& localPoint, float range,
             float intensity) {
    engine::Entity& lamp = scene.createEntity("Lamp", &prop);
    lamp.transform().setLocalPosition(localPoint);
    auto& glass = lamp.addComponent<engine::MeshRenderer>();
    glass.mesh = art::ArtLibrary::of(scene.engine()).mesh("lamp_glass");
    glass.material = art::ArtLibrary::of(scene.engine()).material("glow");
    glass.castShadows = false;
    auto& light = lamp.addComponent<engine::Light>();
    light.type = engine::Light::Type::Point;
    light.color = kLampColour;
    light.intensity = intensity;
    light.range = range;
}

// Where a base's lamps hang: over a building's door, above a tower's platform, at the head of
// a lamp post. Buildings and towers are lit only in the night look.
void addPropLamps(engine::Scene& scene, engine::Entity& prop, const PropPlacement& placement,
                  bool night) {
    const glm::vec3 half = placement.size * 0.5f;
    switch (placement.kind) {
        case PropKind::Lamp:
            addLamp(scene, prop, {0.0f, -half.y + 4.22f, 0.75f}, 14.0f, 1.5f);
            break;
        case PropKind::Building:
        case PropKind::Rooftop:
            if (night)
                addLamp(scene, prop,
                        {0.0f, -half.y + std::min(3.0f, placement.size.y * 0.6f), half.z + 0.3f},
                        12.0f, 1.3f);
            break;
        case PropKind::Tower:
            if (night) addLamp(scene, prop, {0.0f, half.y + 1.4f, 0.0f}, 16.0f, 1.4f);
            break;
        default:
            break;
    }
}
}  // namespace

glm::vec3 worldPoint(const glm::vec3& p) {
    const glm::vec3 w = p + kBaseOrigin;
    return {w.x, w.y + art::TerrainShape::height(w.x, w.z), w.z};
}

void buildWorld(engine::Scene& scene, bool night) {
    auto& art = art::ArtLibrary::of(scene.engine());
    engine::Entity& terrain = scene.createEntity("Terrain");
    terrain.setLayer(kit::layers::kWorld);
    terrain.setTag("Terrain");
    terrain.addComponent<engine::MeshCollider>().mesh = art.mesh("terrain_collision");
    // Drawn tile by tile so the ground out of view costs nothing. Gentle hills cast no shadow
    // worth drawing, and the ground still receives the shadows of what stands on it.
    for (int x = 0; x < art::TerrainShape::kTiles; ++x)
        for (int z = 0; z < art::TerrainShape::kTiles; ++z) {
            engine::Entity& tile = scene.createEntity("TerrainTile", &terrain);
            tile.setLayer(kit::layers::kWorld);
            auto& r = tile.addComponent<engine::MeshRenderer>();
            r.mesh = art.mesh(art::terrainTileName(x, z));
            r.material = art.material("terrain");
            r.castShadows = false;
        }

    // The lake's water: seen, waded through, never stood on.
    engine::Entity& lake = scene.createEntity("Lake");
    auto& water = lake.addComponent<engine::MeshRenderer>();
    water.mesh = art.mesh("lake");
    water.material = art.material("water");
    water.castShadows = false;

    engine::Entity& sun = scene.createEntity("Directional Light");
    sun.transform().setEulerAngles({-50.0f, 30.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = 1.1f;
    if (night) {
        // Moonlight: enough to see the shape of the land, not to play by.
        light.color = {0.55f, 0.65f, 0.9f};
        light.intensity = 0.32f;
    }
}

void buildProp(engine::Scene& scene, engine::Entity& parent, const PropPlacement& placement,
               bool night) {
    engine::Entity& e = scene.createEntity("Prop", &parent);
    e.setLayer(kit::layers::kWorld);
    e.transform().setPosition(worldPoint(placement.position));
    e.transform().setEulerAngles({0.0f, placement.yaw, 0.0f});
    e.addComponent<engine::BoxCollider>().size = placement.size;
    // The art is scaled to the size the level asks for, so what is seen is what stops bullets.
    engine::Entity& look = scene.createEntity("Look", &e);
    auto& r = look.addComponent<engine::MeshRenderer>();
    auto& art = art::ArtLibrary::of(scene.engine());
    r.mesh = art.mesh(propMesh(placement.kind));
    r.material = art.material("vertexColor");
    if (!r.mesh) {
        r.mesh = kit::shapes::box("prop", placement.size, {0.5f, 0.45f, 0.4f, 1.0f});
        return;
    }
    addPropLamps(scene, e, placement, night);
    const glm::vec3 centre = (r.mesh->boundsMax + r.mesh->boundsMin) * 0.5f;
    if (keepsItsOwnSize(placement.kind)) {
        look.transform().setLocalPosition(
            {-centre.x, -placement.size.y * 0.5f - r.mesh->boundsMin.y, -centre.z});
        return;
    }
    const glm::vec3 extent = glm::max(r.mesh->boundsMax - r.mesh->boundsMin, glm::vec3(1e-3f));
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
