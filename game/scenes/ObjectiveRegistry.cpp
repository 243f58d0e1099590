/*
 * Turns an objective's name into the function that builds it. One constant table pairs each name
 * with a builder, and a placement that carries a table entry can be built by calling through it
 * without knowing which kind it is. The builders share a few helpers: one for explosive props, one
 * for things picked up by walking in, one for captives and one for the security room, most of
 * which start from the same placing step. Each builder returns the entity that the mission
 * switches on and off, so anything attached beneath it follows, while anything placed beside it
 * does not.
 */
#include "game/mission/ObjectiveRegistry.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/UiFactory.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Soldier.h"
#include "game/core/SharedGameState.h"
#include "game/mission/KillReports.h"
#include "game/mission/LevelLayout.h"
#include "game/mission/MissionSounds.h"
#include "game/objects/Boxscript.h"
#include "game/objects/PrisnorScript.h"
#include "game/objects/SecurityBreachHadler.h"
#include "game/objects/StateAnimator.h"
#include "game/objects/TreasureScript.h"
#include "game/scenes/MissionSceneParts.h"
#include "kit/ExplosiveObject.h"
#include "kit/KitLayers.h"

namespace game {

namespace {

using missionScene::buildSoldier;
using missionScene::worldPoint;

using engine::Entity;

// The child keeps a zero local position, so the mesh's own origin lands on the parent's origin
// unless the caller moves it.
Entity& meshed(engine::Scene& scene, Entity& parent, const std::string& name, const char* mesh,
               glm::vec3 scale = glm::vec3(1.0f)) {
    Entity& e = scene.createEntity(name, &parent);
    auto& r = e.addComponent<engine::MeshRenderer>();
    r.mesh = art::ArtLibrary::of(scene.engine()).mesh(mesh);
    r.material = art::ArtLibrary::of(scene.engine()).material("vertexColor");
    e.transform().setLocalScale(scale);
    return e;
}

Entity& placed(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
               const char* name) {
    Entity& e = scene.createEntity(name, &parent);
    // A world position is set, so the point comes out the same wherever the parent stands. Level
    // point (0, 0, 0) becomes x -25, z 35, with y at the terrain height there.
    e.transform().setPosition(worldPoint(placement.position));
    e.transform().setEulerAngles({0.0f, placement.yaw, 0.0f});
    return e;
}

// Something the player shoots to blow up; its explosion completes the objective.
Entity& explosiveProp(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
                      const char* name, const char* mesh) {
    Entity& e = placed(scene, parent, placement, name);
    e.setLayer(kit::layers::kWorld);
    // The collider comes from the placement's size, while the mesh keeps its natural scale, so the
    // level's size has to suit the model.
    e.addComponent<engine::BoxCollider>().size = placement.size;
    meshed(scene, e, "Look", mesh);
    auto& x = e.addComponent<kit::ExplosiveObject>();
    x.hitPoints = 20.0f;
    x.radius = 5.0f;
    x.explosionSound = scene.engine().audio().clip(missionSounds::kBlast);
    // The mission state is looked up from the blown object when it explodes, so the callback
    // stores no pointer that could go stale.
    x.onPostExplosion = [](kit::ExplosiveObject& blown) {
        KillReports::scriptedExplosionDone(missionState(blown));
    };
    return e;
}

// A volume the player walks into to take what it holds.
template <typename Taker>
Entity& pickUp(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
               const char* name, const char* mesh, int copies) {
    Entity& e = placed(scene, parent, placement, name);
    auto& trigger = e.addComponent<engine::BoxCollider>();
    trigger.size = placement.size;
    // As a trigger the box detects the player without blocking the way, which walking in to
    // collect depends on.
    trigger.isTrigger = true;
    e.addComponent<Taker>();
    for (int i = 0; i < copies; ++i) {
        Entity& item = meshed(scene, e, "Item" + std::to_string(i), mesh);
        // Items are spread 1.2 apart around the middle and lowered to the bottom of the trigger.
        // Three copies land at x -1.2, 0 and 1.2, a single one at 0; with a height of 2 they sit
        // at y -1.
        item.transform().setLocalPosition(
            {(i - (copies - 1) * 0.5f) * 1.2f, -placement.size.y * 0.5f, 0.0f});
    }
    return e;
}

Entity& captive(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
                const char* name, const char* look, Entity& player) {
    Entity& e = placed(scene, parent, placement, name);
    art::spawnSoldier(scene, "Body", look, "", &e);
    e.addComponent<StateAnimator>();
    // Only the address of the player is kept, so the player entity must be built first and outlive
    // the captive.
    e.addComponent<PrisnorScript>().player = &player;
    return e;
}

Entity& securityRoom(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement) {
    Entity& e = placed(scene, parent, placement, "SecurityRoom");
    auto& trigger = e.addComponent<engine::BoxCollider>();
    trigger.size = placement.size;
    trigger.isTrigger = true;
    auto& alarm = e.addComponent<engine::AudioSource>();
    alarm.clip = scene.engine().audio().clip(missionSounds::kSecurityAlarm);
    // The clip and looping are set up here, but nothing in this builder starts the alarm.
    alarm.loop = true;
    auto& zone = e.addComponent<SecurityBreachHadler>();
    // The door stands on the room's +Z edge: with a depth of 6 it is at local z 3. Being a child,
    // it turns with the room's yaw.
    meshed(scene, e, "Door", "door_security")
        .transform()
        .setLocalPosition({0.0f, -1.5f, placement.size.z * 0.5f});
    // The lock-breaking bar, on screen while this level is played, beneath the HUD so the
    // objective card and the pause panel cover it.
    Entity& canvas = engine::ui::canvas(scene, "SecurityCanvas", 0);
    // Hanging the canvas under the room ties its visibility to the room's level group, so the bars
    // of other levels stay hidden.
    canvas.transform().setParent(&e.transform(), false);
    engine::ui::text(canvas, "breachLabel", "BREAKING LOCKS", {0.5f, 0.22f}, {0, 24}, {500, 36},
                     24);
    Entity& back = engine::ui::panel(canvas, "breachBack", {0.5f, 0.22f}, {0, -8}, {500, 24},
                                     {0.1f, 0.1f, 0.1f, 0.8f});
    // The bar is 4 units smaller than its backing in each direction, which leaves a rim of 2 all
    // round.
    Entity& bar =
        engine::ui::panel(back, "bar", {0.5f, 0.5f}, {0, 0}, {496, 20}, {0.95f, 0.75f, 0.2f, 1.0f});
    zone.bar = bar.getComponent<engine::Image>();
    // With filled drawing the visible part follows the fill amount, so 0 starts the bar empty and
    // 1 would show it whole.
    zone.bar->filled = true;
    zone.bar->fillAmount = 0.0f;
    return e;
}

Entity& drum(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement, Entity&) {
    Entity& drum = explosiveProp(scene, parent, placement, "OilDrum", "oil_drum");
    // The drum guards a door that slides open when it blows.
    Entity& door = scene.createEntity("Door", &parent);
    // The door is a sibling of the drum, so it stays visible while the drum is switched off and
    // remains after the blast. It stands 2.5 towards -Z in level coordinates whatever the
    // placement's yaw, and takes the ground height of its own spot.
    door.transform().setPosition(worldPoint(placement.position + glm::vec3(0.0f, 0.0f, -2.5f)));
    meshed(scene, door, "Look", "door");
    auto& tween = door.addComponent<engine::PositionTween>();
    // The start is read back after the door has been positioned, because the tween works in local
    // space. Reading it earlier would start the slide from the wrong place.
    tween.from = door.transform().localPosition();
    tween.to = tween.from + placement.doorOffset;
    tween.duration = 1.5f;
    // Kept disabled so the door doesn't begin sliding as soon as the level runs; the explosive
    // gets a pointer to the tween below.
    tween.setEnabled(false);
    auto* x = drum.getComponent<kit::ExplosiveObject>();
    x->openDoorOnExplosion = true;
    x->doorTween = &tween;
    return drum;
}

Entity& checkPost(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
                  Entity&) {
    Entity& post = explosiveProp(scene, parent, placement, "CheckPost", "checkpost");
    // The component is certain to be there, since the shared helper has just added it.
    post.getComponent<kit::ExplosiveObject>()->destroyCheckPost = true;
    return post;
}

Entity& prisoner(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
                 Entity& player) {
    return captive(scene, parent, placement, "Prisoner", "prisoner", player);
}

Entity& king(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
             Entity& player) {
    return captive(scene, parent, placement, "King", "king", player);
}

Entity& chests(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement, Entity&) {
    return pickUp<TreasureScript>(scene, parent, placement, "TreasureChests", "chest", 3);
}

Entity& crown(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement, Entity&) {
    return pickUp<Boxscript>(scene, parent, placement, "KingCrown", "crown", 1);
}

Entity& compass(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
                Entity&) {
    return pickUp<Boxscript>(scene, parent, placement, "Compass", "compass", 1);
}

// Adapts the room builder to the signature the table requires; the player isn't needed.
Entity& securityRoomObjective(engine::Scene& scene, Entity& parent,
                              const ObjectivePlacement& placement, Entity&) {
    return securityRoom(scene, parent, placement);
}

// Built as a soldier with fixed damage and hit points, so only the position and yaw of the
// placement matter and its size is ignored.
Entity& monster(engine::Scene& scene, Entity& parent, const ObjectivePlacement& placement,
                Entity&) {
    SoldierPlacement monster;
    monster.kind = SoldierPlacement::Kind::Monster;
    monster.position = placement.position;
    monster.yaw = placement.yaw;
    monster.damage = 4.0f;
    monster.hitPoints = 400.0f;
    return buildSoldier(scene, parent, monster, "Monster");
}

// A security room stands open from the start: only its objective is held back.
constexpr ObjectiveKind kKinds[] = {
    {"drum", drum},       {"prisoner", prisoner}, {"checkpost", checkPost},
    {"chests", chests},   {"monster", monster},   {"crown", crown},
    {"compass", compass}, {"king", king},         {"securityRoom", securityRoomObjective, true},
};

}  // namespace

// The view refers to a constant table with static storage, so it stays valid for the whole run.
std::span<const ObjectiveKind> objectiveKinds() {
    return kKinds;
}

// Names must match exactly, including case: "king" is found, "King" gives null, which the caller
// has to handle. A found pointer refers into the table and can be kept without owning it.
const ObjectiveKind* findObjectiveKind(std::string_view name) {
    for (const ObjectiveKind& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

}  // namespace game
