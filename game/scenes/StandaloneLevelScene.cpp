// A stand-alone level scene ("1".."10", "Level15"): a yard, its soldiers, the objective object
// the scene's name calls for, the player with the touch controls, the HUD and the end panels.
// The layout of each level is assets/standalone/levels.json.

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Soldier.h"
#include "game/art/SoldierPose.h"
#include "game/core/SceneNames.h"
#include "game/enemies/BulletScript.h"
#include "game/enemies/CameraVisibleObjects.h"
#include "game/enemies/ClipAnimation.h"
#include "game/enemies/EnemyBulletMoves.h"
#include "game/enemies/GunFires.h"
#include "game/enemies/GunsLookAtPlayer.h"
#include "game/enemies/Monster.h"
#include "game/enemies/MonsterWound.h"
#include "game/enemies/PlayerHealth.h"
#include "game/enemies/SoldierScript.h"
#include "game/mission/EnemyCount.h"
#include "game/mission/GameOverRewarded.h"
#include "game/mission/GamePlayButtons.h"
#include "game/mission/GameStates.h"
#include "game/mission/LevelLayers.h"
#include "game/mission/LevelPlayer.h"
#include "game/mission/MissionSounds.h"
#include "game/mission/ObjectiveFinish.h"
#include "game/mission/ShowFailureStatus.h"
#include "game/mission/StandaloneLevels.h"
#include "game/mission/timerscript.h"
#include "game/objects/Boxscript.h"
#include "game/objects/DrumScript.h"
#include "game/objects/PrisnorScript.h"
#include "game/objects/TreasureScript.h"
#include "game/objects/checkpostscript.h"
#include "game/scenes/GameScenes.h"
#include "game/touch/Camera_Rotation.h"
#include "game/touch/PlayerButtons.h"
#include "game/touch/TouchMovePad.h"
#include "kit/KitLayers.h"
#include "kit/MeshShapes.h"

namespace game {

namespace {

using engine::Entity;
namespace ui = engine::ui;

// The collision rules in buildWorld are set for these two layers, so a bullet placed on another
// layer would lose them.
constexpr int kEnemyBulletLayer = levelLayers::kEnemyBullet;
constexpr int kPlayerBulletLayer = levelLayers::kPlayerBullet;
constexpr float kEyeHeight = 0.7f;  // above the player's centre

const glm::vec4 kGold{0.92f, 0.86f, 0.62f, 1.0f};
const glm::vec4 kOrange{0.72f, 0.42f, 0.12f, 1.0f};

// Adds a renderer, so call it once per entity. The scale goes on the entity itself and so also
// affects its children and its collider; walkInProp has to allow for that.
void look(Entity& e, const std::string& mesh, glm::vec3 scale = glm::vec3(1.0f)) {
    auto& r = e.addComponent<engine::MeshRenderer>();
    r.mesh = art::ArtLibrary::of(e.engine()).mesh(mesh);
    r.material = art::ArtLibrary::of(e.engine()).material("vertexColor");
    e.transform().setLocalScale(scale);
}

// The position is the centre of the box, and collider and mesh share one size. Each block gets its
// own material, so a colour change stays with that block.
Entity& block(engine::Scene& s, const std::string& name, glm::vec3 at, glm::vec3 size,
              glm::vec4 color) {
    Entity& e = s.createEntity(name);
    e.setTag("env");
    e.transform().setPosition(at);
    e.addComponent<engine::BoxCollider>().size = size;
    auto& r = e.addComponent<engine::MeshRenderer>();
    r.mesh = kit::shapes::box(name, size, color);
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    r.material = m;
    return e;
}

// The loop flag also decides the start: a looping sound plays by itself, a single one waits until
// something plays it. The clip is looked up by name, so the mission sounds must be registered
// first.
Entity& sound(engine::Scene& s, const std::string& name, const char* clip, bool loop = false) {
    Entity& e = s.createEntity(name);
    auto& src = e.addComponent<engine::AudioSource>();
    src.clip = s.engine().audio().clip(clip);
    src.loop = loop;
    src.playOnAwake = loop;
    return e;
}

// Without gravity the bullet flies straight. Continuous collision keeps such a small, fast sphere
// from passing through a thin obstacle between two physics steps.
void bulletBody(Entity& b, float radius) {
    b.addComponent<engine::SphereCollider>().radius = radius;
    auto& body = b.addComponent<engine::RigidBody>();
    body.useGravity = false;
    body.continuousCollision = true;
    body.mass = 0.05f;
}

// Returns a recipe, not a bullet: the build function is run on a fresh entity each time one is
// wanted. It captures nothing, so the template can be copied and kept freely.
ObjectTemplate playerBullet() {
    ObjectTemplate t;
    t.name = "PlayerBullet";
    t.build = [](Entity& b) {
        b.setTag("Bullet");
        b.setLayer(kPlayerBulletLayer);
        bulletBody(b, 0.08f);
        b.addComponent<BulletScript>();
        auto& r = b.addComponent<engine::MeshRenderer>();
        r.mesh = kit::shapes::box("player_bullet", {0.05f, 0.05f, 0.3f}, {1.0f, 0.85f, 0.4f, 1});
        r.castShadows = false;
    };
    return t;
}

// Differs from the player's bullet in what decides its targets and motion: its own tag, layer and
// movement script. Its sphere is also a little larger, 0.1 against 0.08.
ObjectTemplate enemyBullet() {
    ObjectTemplate t;
    t.name = "EnemyBullet";
    t.build = [](Entity& b) {
        b.setTag("EnemyBullet");
        b.setLayer(kEnemyBulletLayer);
        bulletBody(b, 0.1f);
        b.addComponent<EnemyBulletMoves>();
        auto& r = b.addComponent<engine::MeshRenderer>();
        r.mesh = kit::shapes::box("enemy_bullet", {0.06f, 0.06f, 0.3f}, {1.0f, 0.4f, 0.2f, 1});
        r.castShadows = false;
    };
    return t;
}

ObjectTemplate effect(const std::string& name, const std::string& mesh, float scale) {
    ObjectTemplate t;
    t.name = name;
    // The mesh name and scale are captured by value, because the recipe runs long after the
    // caller's strings may be gone.
    t.build = [mesh, scale](Entity& e) {
        look(e, mesh, glm::vec3(scale));
        // look must run first, since it adds the renderer fetched here.
        e.getComponent<engine::MeshRenderer>()->castShadows = false;
    };
    return t;
}

// Extends the plain effect with a sound and its own removal, so whoever spawns a blast has nothing
// to clean up.
ObjectTemplate blast() {
    ObjectTemplate t = effect("Blast", "explosion", 3.0f);
    // The first builder is copied out before t.build is replaced, and the new one calls that copy.
    // The mesh is therefore still added, and the sound and removal come on top.
    auto build = t.build;
    t.build = [build](Entity& e) {
        build(e);
        e.addComponent<engine::AudioSource>().clip = e.engine().audio().clip(missionSounds::kBlast);
        e.getComponent<engine::AudioSource>()->playOnAwake = true;
        // Removal is booked as soon as the blast is built, with a delay of 2, so a longer sound on
        // this entity would be cut short.
        e.engine().destroy(e, 2.0f);
    };
    return t;
}

// Ground and walls are fixed for all levels; only the cover comes from the level's data. The
// ground spans x -60 to 60 and z -100 to 40 with its top at y 0, so positions in the level file
// have to fall inside that.
void buildWorld(engine::Scene& s, const StandaloneLevel& level) {
    s.createEntity("RenderSettings").addComponent<engine::RenderSettings>();
    Entity& sun = s.createEntity("Sun");
    sun.transform().setEulerAngles({-50.0f, 30.0f, 0.0f});
    sun.addComponent<engine::Light>();
    block(s, "Ground", {0, -0.5f, -30}, {120, 1, 140}, {0.42f, 0.45f, 0.3f, 1});
    const glm::vec4 stone{0.55f, 0.53f, 0.5f, 1};
    block(s, "WallNorth", {0, 2.5f, -100}, {120, 5, 1}, stone);
    block(s, "WallSouth", {0, 2.5f, 40}, {120, 5, 1}, stone);
    block(s, "WallEast", {60, 2.5f, -30}, {1, 5, 140}, stone);
    block(s, "WallWest", {-60, 2.5f, -30}, {1, 5, 140}, stone);
    // The names count from 1, so the first entry in the data becomes Cover1.
    for (size_t i = 0; i < level.cover.size(); ++i)
        block(s, "Cover" + std::to_string(i + 1), level.cover[i].position, level.cover[i].size,
              {0.5f, 0.4f, 0.25f, 1});
    // The player's shots pass through the player, the enemies' shots pass through the soldiers,
    // and no bullet stops another. The two pairs that matter for play, player bullet against
    // soldier and enemy bullet against player, are left out on purpose of this list, so they still
    // collide.
    auto& physics = engine::Physics::of(s.engine());
    physics.ignoreLayerCollision(kPlayerBulletLayer, kit::layers::kPlayer);
    physics.ignoreLayerCollision(kEnemyBulletLayer, kit::layers::kNpcBody);
    physics.ignoreLayerCollision(kEnemyBulletLayer, kEnemyBulletLayer);
    physics.ignoreLayerCollision(kPlayerBulletLayer, kPlayerBulletLayer);
    physics.ignoreLayerCollision(kEnemyBulletLayer, kPlayerBulletLayer);
}

// Plain pointers to parts the scene owns, gathered so that later builders needn't search for them.
// It is only a carrier during building and must not outlive the scene.
struct PlayerRig {
    Entity* root = nullptr;
    LevelPlayer* player = nullptr;
    PlayerHealth* health = nullptr;
    PlayerButtons* buttons = nullptr;
    Entity* look = nullptr;
    Entity* gunView = nullptr;
};

// The root carries the controller and the scripts, while the camera, gun and muzzle hang below the
// eyes. Turning the eyes therefore turns the view and the aim together and leaves the body as it
// is.
PlayerRig buildPlayer(engine::Scene& s, const StandaloneLevel& level) {
    PlayerRig rig;
    Entity& root = s.createEntity("Player");
    root.setTag("Player");
    root.setLayer(kit::layers::kPlayer);
    // The origin is the body's centre. Half of the 1.8 height is 0.9, so 0.95 starts the feet 0.05
    // above the start point instead of in the ground. The eyes end up 0.95 + 0.7 = 1.65 above it.
    root.transform().setPosition(level.start + glm::vec3(0.0f, 0.95f, 0.0f));
    auto& controller = root.addComponent<engine::CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    Entity& eyes = s.createEntity("Look", &root);
    eyes.transform().setLocalPosition({0.0f, kEyeHeight, 0.0f});
    // The starting yaw goes on the eyes, the same transform the look pad turns, and not on the
    // root. The sign is flipped: a startYaw of 90 becomes -90 here.
    eyes.transform().setEulerAngles({0.0f, -level.startYaw, 0.0f});
    eyes.setTag("MainCamera");
    auto& camera = eyes.addComponent<engine::Camera>();
    Entity& gun = s.createEntity("GunView", &eyes);
    gun.transform().setLocalPosition({0.2f, -0.2f, -0.5f});
    look(gun, "assault_rifle", glm::vec3(0.55f));
    // Replaces the vertex colour material that look has just set, so it has to come after that
    // call.
    gun.getComponent<engine::MeshRenderer>()->material =
        art::ArtLibrary::of(s.engine()).material("gun_assault_rifle");
    // The muzzle is a child of the eyes, not of the gun, and lies on the centre line of the view.
    // Shots start in line with the crosshair, although the gun is drawn 0.2 to the right and 0.2
    // lower.
    Entity& muzzle = s.createEntity("Muzzle", &eyes);
    muzzle.transform().setLocalPosition({0.0f, 0.0f, -0.7f});

    auto& player = root.addComponent<LevelPlayer>();
    player.controller = &controller;
    player.look = &eyes.transform();
    player.camera = &camera;
    player.gunView = &gun;
    player.muzzle = &muzzle.transform();
    player.bullet = playerBullet();
    player.guns = {{"Rifle", 0.25f, 35.0f}, {"Sniper", 0.8f, 15.0f}};
    auto& shot = gun.addComponent<engine::AudioSource>();
    shot.clip = s.engine().audio().clip(missionSounds::kEnemyShot);
    player.shotSound = &shot;

    auto& health = root.addComponent<PlayerHealth>();
    health.cam = &eyes;
    health.Blood = effect("Blood", "explosion", 0.3f);
    auto& buttons = root.addComponent<PlayerButtons>();
    buttons.actions = &player;
    // Filled by position, so the values must follow the order of the fields in PlayerRig.
    rig = {&root, &player, &health, &buttons, &eyes, &gun};
    return rig;
}

// Takes an index from 0 but names soldiers from 1. Unlike the player, a soldier has its origin at
// its feet: the box is 1.8 high with its centre at 0.9, so the level file gives ground positions.
Entity& buildSoldier(engine::Scene& s, const StandaloneSoldier& placement, int i, Entity& player) {
    Entity& root = s.createEntity("Soldier" + std::to_string(i + 1));
    root.setTag("Enemy");
    root.setLayer(kit::layers::kNpcBody);
    root.transform().setPosition(placement.position);
    auto& box = root.addComponent<engine::BoxCollider>();
    box.size = {0.8f, 1.8f, 0.8f};
    box.center = {0.0f, 0.9f, 0.0f};
    // Kinematic, so hits and gravity don't push the soldier about; its movement has to come from
    // code.
    root.addComponent<engine::RigidBody>().setKinematic(true);
    Entity& figure = art::spawnSoldier(s, "Figure", "enemy", "assault_rifle", &root);
    auto& clips = root.addComponent<ClipAnimation>();
    // The animation sits on the root but acts on the pose of the child figure, so the figure must
    // be spawned first.
    clips.pose = figure.getComponent<art::SoldierPose>();
    Entity& muzzle = s.createEntity("Muzzle", &root);
    // The muzzle lies 0.7 in front of the soldier's centre, clear of the collider, which reaches
    // only 0.4 forward. The aiming component goes on the muzzle, not on the root with the gun.
    muzzle.transform().setLocalPosition({0.25f, 1.4f, -0.7f});
    auto& gun = root.addComponent<GunFires>();
    gun.bullet = enemyBullet();
    gun.spark = effect("Spark", "muzzle_flash", 0.6f);
    gun.gun = &muzzle.transform();
    gun.delay = placement.fireDelay;
    gun.Player = &player.transform();
    muzzle.addComponent<GunsLookAtPlayer>().Player = &player.transform();
    auto& brain = root.addComponent<SoldierScript>();
    brain.speed = placement.speed;
    return root;
}

// A prop the player takes by walking into it.
Entity& walkInProp(engine::Scene& s, const std::string& name, glm::vec3 at, const std::string& mesh,
                   float reach) {
    Entity& e = s.createEntity(name);
    e.transform().setPosition(at);
    look(e, mesh, glm::vec3(1.5f));
    auto& trigger = e.addComponent<engine::SphereCollider>();
    // look scales the entity by 1.5 and the collider with it, so the radius is divided by the same
    // number. A reach of 1.2 is stored as 0.8 and comes out as 1.2 in the world; change both
    // places together.
    trigger.radius = reach / 1.5f;
    trigger.isTrigger = true;
    // Starts switched off, so the prop can be neither seen nor taken until something activates it.
    e.setActive(false);
    return e;
}

// Holds two bodies made from the same mesh: the standing one, and a second laid flat and hidden.
// The whole monster is switched off at the end, after its parts are linked, and waits like the
// other objectives.
Entity& buildMonster(engine::Scene& s, glm::vec3 at, Entity& player) {
    Entity& root = s.createEntity("Monster");
    root.setTag("Monster");
    root.transform().setPosition(at);
    auto& box = root.addComponent<engine::BoxCollider>();
    box.size = {1.4f, 2.6f, 1.4f};
    box.center = {0.0f, 1.3f, 0.0f};
    root.addComponent<engine::RigidBody>().setKinematic(true);
    root.addComponent<ClipAnimation>();
    Entity& mesh = s.createEntity("mesh", &root);
    look(mesh, "monster", glm::vec3(1.5f));
    s.createEntity("hips", &root);
    Entity& ragDoll = s.createEntity("RagDoll", &root);
    look(ragDoll, "monster", glm::vec3(1.5f));
    // Tipped by 90 degrees to lie down, and raised 0.4 to bring it up from the ground.
    ragDoll.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    ragDoll.transform().setLocalPosition({0.0f, 0.4f, 0.0f});
    ragDoll.setActive(false);
    Entity& bar = s.createEntity("HealthBar", &root);
    // The collider ends at 2.6, so the bar floats 0.6 above it.
    bar.transform().setLocalPosition({0.0f, 3.2f, 0.0f});
    auto& r = bar.addComponent<engine::MeshRenderer>();
    r.mesh = kit::shapes::box("monster_health", {1.2f, 0.12f, 0.05f}, {0.8f, 0.1f, 0.1f, 1});
    r.castShadows = false;
    auto& monster = root.addComponent<Monster>();
    monster.health = &bar;
    monster.palyerx = &player.transform();
    monster.speed = 6.0f;
    monster.delay = 1.0f;
    // The wound component gets a direct pointer to the monster script, so that script has to be
    // added first.
    root.addComponent<MonsterWound>().monster = &monster;
    root.setActive(false);
    return root;
}

// The doors start closed with their slide already set up but disabled. Enabling the tween lifts
// them 4 units in 1.5, and because it respects the time scale, a paused game also holds the doors.
Entity& doors(engine::Scene& s, glm::vec3 at) {
    Entity& e = s.createEntity("Doors");
    e.transform().setPosition(at);
    look(e, "door", glm::vec3(2.0f));
    auto& tween = e.addComponent<engine::PositionTween>();
    tween.from = at;
    tween.to = at + glm::vec3(0.0f, 4.0f, 0.0f);
    tween.duration = 1.5f;
    tween.ignoreTimeScale = false;
    tween.setEnabled(false);
    return e;
}

// The objective objects, switched on by the tally when the kills are in.
void buildObjective(engine::Scene& s, const StandaloneLevel& level, EnemyCount& tally,
                    Entity& player) {
    // The scene's name, not a field in the level file, picks the object and the tally pointer that
    // receives it. A renamed scene would match no branch and get no objective object.
    const std::string& name = level.scene;
    // The doors must be built before the drum, which looks them up by name straight away. In a
    // level without doors the drum's Door comes from a search for an entity this function didn't
    // make.
    if (level.doors) doors(s, *level.doors);
    if (level.drum) {
        Entity& drum = s.createEntity("OilDrum");
        drum.transform().setPosition(*level.drum);
        look(drum, "oil_drum");
        drum.addComponent<engine::BoxCollider>().size = {0.8f, 1.2f, 0.8f};
        auto& script = drum.addComponent<DrumScript>();
        script.Blast = blast();
        script.Door = s.find("Doors");
    }
    // Doors and drum have their own positions and are handled above. All that follows needs the
    // objective's position, so a level without one ends here.
    if (!level.objective) return;
    const glm::vec3 at = *level.objective;
    if (name == "3") {
        Entity& key = walkInProp(s, "Key", at, "key", 1.2f);
        // The key gets no script here, only a tag, so whatever picks it up has to recognise it by
        // that tag.
        key.setTag("Key");
        tally.PlayerKey = &key;
    } else if (name == "4") {
        Entity& prisoner = art::spawnSoldier(s, "Prisoner", "prisoner", "");
        prisoner.transform().setPosition(at);
        // The pose is set on the spawned figure before it is switched off, so the prisoner is
        // already captive when it appears.
        prisoner.getComponent<art::SoldierPose>()->setPose(art::SoldierPose::Pose::Captive);
        prisoner.addComponent<PrisnorScript>().player = &player;
        prisoner.setActive(false);
        tally.Prison = &prisoner;
    } else if (name == "5") {
        Entity& post = s.createEntity("Checkpost");
        post.transform().setPosition(at);
        look(post, "checkpost");
        auto& box = post.addComponent<engine::BoxCollider>();
        box.size = {3.0f, 2.5f, 3.0f};
        box.center = {0.0f, 1.25f, 0.0f};
        post.addComponent<checkpostscript>().Blast = blast();
        post.setActive(false);
        tally.Checkpost = &post;
    } else if (name == "6") {
        Entity& chest = walkInProp(s, "treasure", at, "chest", 2.0f);
        chest.addComponent<TreasureScript>();
        tally.treasure = &chest;
    } else if (name == "7") {
        // Comes back switched off like the props, so the tally holds a monster that isn't in play
        // yet.
        tally.Monster = &buildMonster(s, at, player);
    } else if (name == "8") {
        Entity& crown = walkInProp(s, "KingCrown", at, "crown", 1.5f);
        crown.addComponent<Boxscript>();
        tally.KingCrown = &crown;
    } else if (name == "9") {
        Entity& compass = walkInProp(s, "Compass", at, "compass", 1.5f);
        compass.addComponent<Boxscript>();
        tally.Compass = &compass;
    }
    if (name == "6" || name == "10") {
        // The box: taken in the last level, a crate beside the chests in the sixth.
        const glm::vec3 boxAt = name == "10" ? at : at + glm::vec3(3.0f, 0.0f, 0.0f);
        // In the sixth level the box is moved 3 along x so that it doesn't sit inside the chest: a
        // chest at x 5 puts it at x 8.
        Entity& box = walkInProp(s, "Boxc", boxAt, "ammo_box", 1.5f);
        // Hidden in both levels, so activating the entity is not enough to show the box; its
        // renderer has to be enabled as well.
        box.getComponent<engine::MeshRenderer>()->setEnabled(false);
        if (name == "10") {
            box.addComponent<Boxscript>();
        } else {
            // Undoes the inactive start from walkInProp. This box is in the scene from the
            // beginning, but with its renderer and trigger off it can't be seen or taken.
            box.setActive(true);
            box.getComponent<engine::SphereCollider>()->setEnabled(false);
        }
        tally.Boxc = &box;
    }
}

// Gives the second line of the opening pop-up. Its scene names repeat those in buildObjective, so
// a changed objective needs an edit in both. Names not listed, such as "1" and "2", get the
// general sentence at the end.
std::string objectiveLine(const std::string& scene) {
    if (scene == "3") return "Then take the key: it opens the doors.";
    if (scene == "4") return "Then free the prisoner.";
    if (scene == "5") return "Then blast the weapon check-post.";
    if (scene == "6") return "Then collect the treasure.";
    if (scene == "7") return "Then kill the monster.";
    if (scene == "8") return "Then steal the crown.";
    if (scene == "9") return "Then steal the compass.";
    if (scene == "10") return "Then take the box.";
    if (scene == standalone::kLevel15Name) return "Or blast the oil drum.";
    return "Then the level is yours.";
}

engine::Text* textOf(Entity& e) {
    return e.getComponent<engine::Text>();
}

// The image ignores raycasts, so a pad lying across buttons doesn't take their presses. This
// matters for the look pad, which covers the same corner as the four buttons.
Entity& pad(Entity& canvas, const std::string& name, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
            glm::vec4 color) {
    Entity& e = ui::panel(canvas, name, anchor, at, size, color);
    e.getComponent<engine::Image>()->raycastTarget = false;
    return e;
}

// The touch controls: the look pad over the right of the screen, the walking stick bottom
// left, the four buttons bottom right.
void buildTouchControls(Entity& canvas, PlayerRig& rig) {
    // The centre is 320 in from the right edge and the width is 640, so the pad covers the
    // rightmost 640 units. The height of 2000 is there to outreach the screen, and an alpha of 0
    // keeps it invisible.
    Entity& lookPad =
        pad(canvas, "LookPad", {1.0f, 0.5f}, {-320, 0}, {640, 2000}, {1.0f, 1.0f, 1.0f, 0.0f});
    auto& rotation = lookPad.addComponent<Camera_Rotation>();
    // Turns the eyes and not the body, in keeping with the starting yaw set in buildPlayer.
    rotation.player = &rig.look->transform();
    rotation.rotateSpeed = 12.0f;
    Entity& movePad =
        pad(canvas, "MovePad", {0.0f, 0.0f}, {170, 170}, {240, 240}, {1.0f, 1.0f, 1.0f, 0.12f});
    rig.player->movePad = &movePad.addComponent<TouchMovePad>();
    ui::text(movePad, "MoveLabel", "MOVE", {0.5f, 0.5f}, {0, 0}, {200, 40}, 24, {1, 1, 1, 0.6f});
    // The handlers copy this pointer rather than refer to the rig. The rig is a local of the scene
    // builder and is gone by the time a button is pressed, while the component lives on in the
    // scene.
    PlayerButtons* b = rig.buttons;
    const glm::vec4 c{0.15f, 0.15f, 0.15f, 0.55f};
    ui::button(canvas, "ShootBtn", "FIRE", {1.0f, 0.0f}, {-120, 130}, {170, 170},
               [b] { b->ShootBtn(); }, {0.6f, 0.12f, 0.1f, 0.7f});
    ui::button(
        canvas, "ZoomBtn", "ZOOM", {1.0f, 0.0f}, {-290, 90}, {120, 90}, [b] { b->ZoomBtn(); }, c);
    ui::button(
        canvas, "JumpBtn", "JUMP", {1.0f, 0.0f}, {-120, 290}, {120, 90}, [b] { b->JumpBtn(); }, c);
    ui::button(
        canvas, "GunChangeBtn", "GUN", {1.0f, 0.0f}, {-290, 200}, {120, 90},
        [b] { b->GunChangeBtn(); }, c);
}

// Lays out the top row and hands each changing text to the script that owns its value. The strings
// given here are only starting values, so the scripts must find their text pointers set before
// they write.
void buildHud(Entity& canvas, const StandaloneLevel& level, EnemyCount& tally,
              timerscript& countdown, PlayerHealth& health) {
    // The top 90 units are left to the ad banner.
    ui::text(canvas, "KillsLabel", "KILLS", {0.0f, 1.0f}, {90, -120}, {140, 40}, 26, kGold);
    tally.KilledEnemiesText =
        textOf(ui::text(canvas, "KilledEnemiesText", "0", {0.0f, 1.0f}, {190, -120}, {60, 40}, 30));
    ui::text(canvas, "KillsOf", "/", {0.0f, 1.0f}, {225, -120}, {20, 40}, 30);
    tally.TotalEnemiesText =
        textOf(ui::text(canvas, "TotalEnemiesText", std::to_string(level.totalEnemies),
                        {0.0f, 1.0f}, {260, -120}, {60, 40}, 30));
    // Centred 120 below the top and 50 high, the clock covers 95 to 145 and so clears the banner's
    // space. The other texts in the row are 40 high and start at 100.
    countdown.timetext = textOf(ui::text(canvas, "timetext", timerscript::clock(level.time),
                                         {0.5f, 1.0f}, {0, -120}, {200, 50}, 40));
    ui::text(canvas, "HealthLabel", "HEALTH", {1.0f, 1.0f}, {-260, -120}, {140, 40}, 26, kGold);
    health.healthtext =
        textOf(ui::text(canvas, "healthtext", "100", {1.0f, 1.0f}, {-160, -120}, {70, 40}, 30));
    ui::text(canvas, "HealthOf", "/", {1.0f, 1.0f}, {-118, -120}, {20, 40}, 30);
    health.totalhealthtext =
        textOf(ui::text(canvas, "totalhealthtext", "100", {1.0f, 1.0f}, {-75, -120}, {70, 40}, 30));
    ui::text(canvas, "Crosshair", "+", {0.5f, 0.5f}, {0, 0}, {40, 40}, 36, {1, 1, 1, 0.8f});
}

// Builds each panel, hides it and passes it to the script that will show it. The handlers hold
// references to components on the canvas, which also holds the buttons, so neither should be
// removed without the other.
void buildPanels(engine::Scene& s, Entity& canvas, const StandaloneLevel& level,
                 GamePlayButtons& buttons, GameStates& states, GameOverRewarded& reward) {
    Entity& popUp =
        ui::panel(canvas, "PopUp", {0.5f, 0.5f}, {0, 0}, {760, 340}, {0.06f, 0.07f, 0.08f, 0.95f});
    // The scene's name doubles as the level number, so "3" gives LEVEL 3; the extra level has a
    // word as its name and reads LEVEL BONUS instead.
    ui::text(
        popUp, "PopUpTitle",
        "LEVEL " + (level.scene == standalone::kLevel15Name ? std::string("BONUS") : level.scene),
        {0.5f, 1.0f}, {0, -50}, {700, 50}, 40, kGold);
    ui::text(popUp, "PopUpObjective",
             "Kill " + std::to_string(level.totalEnemies) + " soldiers in " +
                 timerscript::clock(level.time) + ".",
             {0.5f, 1.0f}, {0, -115}, {700, 40}, 28);
    ui::text(popUp, "PopUpObjective2", objectiveLine(level.scene), {0.5f, 1.0f}, {0, -160},
             {700, 40}, 28);
    ui::button(
        popUp, "OKBtn", "OK", {0.5f, 0.0f}, {0, 60}, {240, 70}, [&buttons] { buttons.OKBtn(); },
        kOrange);
    popUp.setActive(false);
    buttons.PopUp = &popUp;

    Entity& complete = ui::fullPanel(canvas, "LevelCompPanel", {0.02f, 0.06f, 0.03f, 0.9f});
    ui::text(complete, "CompleteTitle", "LEVEL COMPLETE", {0.5f, 0.5f}, {0, 120}, {900, 80}, 60,
             kGold);
    ui::button(
        complete, "NextBtn", "NEXT", {0.5f, 0.5f}, {-260, -40}, {240, 80},
        [&buttons] { buttons.NextBtn(); }, kOrange);
    ui::button(complete, "ReplayBtn", "REPLAY", {0.5f, 0.5f}, {0, -40}, {240, 80},
               [&buttons] { buttons.ReplayBtn(); });
    ui::button(complete, "MainMenuBtn", "MAIN MENU", {0.5f, 0.5f}, {260, -40}, {240, 80},
               [&buttons] { buttons.MainMenuBtn(); });
    complete.setActive(false);

    // The failure status: the video offer first; the failed panel itself when its turn comes.
    Entity& status = ui::fullPanel(canvas, "LevelFailPanel", {0.08f, 0.02f, 0.02f, 0.85f});
    ui::text(status, "FailStatusTitle", "MISSION FAILED", {0.5f, 1.0f}, {0, -140}, {900, 70}, 54,
             {0.95f, 0.4f, 0.3f, 1});
    ui::button(status, "RetryBtn", "TRY AGAIN", {0.5f, 0.0f}, {0, 110}, {260, 70},
               [&buttons] { buttons.ReplayBtn(); });
    // Left active, so the offer is there as soon as the status panel is switched on. The failed
    // panel below starts off and needs its own switch.
    Entity& offer = ui::panel(status, "rewardedPanel", {0.5f, 0.5f}, {0, 0}, {800, 260},
                              {0.06f, 0.06f, 0.08f, 0.95f});
    ui::text(offer, "OfferText", "Watch a video to finish this level", {0.5f, 1.0f}, {0, -50},
             {760, 44}, 30, kGold);
    ui::button(
        offer, "ShowRewardedLevel", "WATCH VIDEO", {0.5f, 0.0f}, {-260, 70}, {240, 70},
        [&reward] { reward.ShowRewardedLevel(); }, kOrange);
    ui::button(offer, "GiveRewardLevel", "FINISH LEVEL", {0.5f, 0.0f}, {0, 70}, {240, 70},
               [&reward] { reward.GiveRewardLevel(); });
    ui::button(offer, "HideRewarded", "NO THANKS", {0.5f, 0.0f}, {260, 70}, {240, 70},
               [&reward] { reward.HideRewarded(); });
    // A child of the status panel, so it shows only while that panel is active too.
    Entity& failed = ui::fullPanel(status, "levelFail", {0.1f, 0.02f, 0.02f, 0.95f});
    ui::text(failed, "FailTitle", "LEVEL FAILED", {0.5f, 0.5f}, {0, 120}, {900, 80}, 60,
             {0.95f, 0.4f, 0.3f, 1});
    ui::button(
        failed, "FailReplayBtn", "REPLAY", {0.5f, 0.5f}, {-140, -40}, {240, 80},
        [&buttons] { buttons.ReplayBtn(); }, kOrange);
    ui::button(failed, "FailMainMenuBtn", "MAIN MENU", {0.5f, 0.5f}, {140, -40}, {240, 80},
               [&buttons] { buttons.MainMenuBtn(); });
    failed.setActive(false);
    status.addComponent<ShowFailureStatus>().levelFail = &failed;
    status.setActive(false);

    // Placed on the canvas and not inside the status panel, so it can be shown or hidden
    // independently of the failure screen.
    Entity& noAds = ui::panel(canvas, "noAdsPanel", {0.5f, 0.5f}, {0, 0}, {700, 240},
                              {0.08f, 0.08f, 0.1f, 0.97f});
    ui::text(noAds, "NoAdsText", "Sorry, no video is available right now.", {0.5f, 1.0f}, {0, -70},
             {660, 50}, 30);
    ui::button(
        noAds, "DisableNoAds", "OK", {0.5f, 0.0f}, {0, 55}, {240, 70},
        [&reward] { reward.DisableNoAds(); }, kOrange);
    noAds.setActive(false);

    // The two fail pointers mean different things: states gets the outer status panel, while
    // reward gets the inner failed panel. Swapping them would compile, as both are plain entities.
    states.LevelCompPanel = &complete;
    states.LevelFailPanel = &status;
    reward.rewardedPanel = &offer;
    reward.noAdsPanel = &noAds;
    reward.levelComplete = &complete;
    reward.levelFail = &failed;
    (void)s;
}

// Used when a level can't be loaded. The message goes to the log and to the screen, and the button
// leads back to the level list, so the player isn't stuck on an empty scene.
void buildBrokenLevel(engine::Scene& s, const std::string& error) {
    s.engine().log().error(error);
    Entity& canvas = ui::canvas(s);
    ui::fullPanel(canvas, "BackGround", {0.1f, 0.05f, 0.05f, 1});
    ui::text(canvas, "Fault", error, {0.5f, 0.5f}, {0, 40}, {1200, 120}, 24);
    ui::button(canvas, "BackToLevels", "BACK", {0.5f, 0.5f}, {0, -80}, {240, 70},
               [&s] { s.engine().scenes().load(standalone::kLevelsSceneName); });
}

}  // namespace

// Loads the level's data, then builds the world, the player, the canvas scripts, the soldiers and
// the objective, and last the screen. Each step uses pointers from earlier ones: soldiers need the
// player, the objective needs the tally, and the HUD and panels need the scripts they are linked
// to.
void buildStandaloneLevelScene(engine::Scene& s, const std::string& sceneName) {
    std::string error;
    // The level pointer below points into this local, which is gone when the function returns. The
    // builders may read the level but must copy whatever a component or handler needs later.
    const auto levels = loadStandaloneLevels(standaloneLevelsFile(), error);
    // Null both when the file fails to load and when it has no such scene. The message tells the
    // two apart: the loader's own error in the first case, the missing scene's name in the second.
    const StandaloneLevel* level = levels ? levels->byScene(sceneName) : nullptr;
    if (!level) {
        buildBrokenLevel(s,
                         levels ? "levels.json: no level for scene \"" + sceneName + "\"" : error);
        return;
    }
    // Must come before the player and the sounds are built, because they fetch their clips by name
    // as they are created.
    missionSounds::addTo(s.engine().audio());
    ensureAdmobAds(s);
    buildWorld(s, *level);
    PlayerRig rig = buildPlayer(s, *level);
    sound(s, "BackGround", missionSounds::kForest, true);
    sound(s, "Hitt", missionSounds::kMissionComplete);

    Entity& canvas = ui::canvas(s);
    auto& states = canvas.addComponent<GameStates>();
    states.GunView = rig.gunView;
    auto& tally = canvas.addComponent<EnemyCount>();
    // Taken from the level's own field and not counted from its soldier list, so the two have to
    // be kept in step in the data.
    tally.TotalEnemies = level->totalEnemies;
    auto& countdown = canvas.addComponent<timerscript>();
    countdown.time = level->time;
    // The clock is set but held, so no time is lost until something enables it.
    countdown.setEnabled(false);
    auto& buttons = canvas.addComponent<GamePlayButtons>();
    auto& reward = canvas.addComponent<GameOverRewarded>();
    canvas.addComponent<ObjectiveFinish>();

    for (size_t i = 0; i < level->soldiers.size(); ++i) {
        Entity& soldier = buildSoldier(s, level->soldiers[i], static_cast<int>(i), *rig.root);
        // The first soldier's sight line is logged, to tune the yards' cover.
        if (i == 0) rig.look->addComponent<CameraVisibleObjects>().check = &soldier;
    }
    // Needs the tally, which receives the objective's pointers, and the player, whom the prisoner
    // and the monster are given as a target.
    buildObjective(s, *level, tally, *rig.root);

    buildHud(canvas, *level, tally, countdown, *rig.health);
    buildTouchControls(canvas, rig);
    buildPanels(s, canvas, *level, buttons, states, reward);
}

}  // namespace game
