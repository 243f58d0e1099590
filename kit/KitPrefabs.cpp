/*
 * Builds the player and the soldiers out of entities, components and plain box meshes, and links
 * the components to one another. Each builder works from the root down, because later parts need
 * earlier ones: the camera asks the walker for its height, and the hit zones point at the brain
 * and the hit points. The returned structs hold plain pointers to what was made and own none of
 * it. Small helpers shared by both give an entity its box or its muzzle flash.
 */
#include "kit/KitPrefabs.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/FPSWalker.h"
#include "kit/HitZone.h"
#include "kit/InputControl.h"
#include "kit/KitLayers.h"
#include "kit/MeshShapes.h"
#include "kit/PlayerWeapons.h"
#include "kit/SoldierAttack.h"
#include "kit/WeaponBehavior.h"

namespace kit {

namespace {

// Factors beside the chest's 1.0: on a shot of 25, the GunStats default, they make 100 for the
// head and 15 for the legs.
constexpr float kHeadMultiplier = 4.0f;
constexpr float kLegMultiplier = 0.6f;

// Makes a new material on each call, even for a name used before, so a change to one object's
// material leaves the others alone.
engine::MaterialRef material(const std::string& name, glm::vec4 color) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    return m;
}

// Mesh and material share one name and colour. The size is the full extent; chest and legs give
// their colliders the same figures.
void showBox(engine::Entity& e, const std::string& mesh, glm::vec3 size, glm::vec4 color) {
    auto& r = e.addComponent<engine::MeshRenderer>();
    r.mesh = shapes::box(mesh, size, color);
    r.material = material(mesh, color);
}

// A star of light at the muzzle, shown for a moment after each shot and fading as it goes.
// See-through, so the gun and the world show through its rays; each gun has its own material,
// since its fade is its own.
void addFlash(engine::Entity& muzzle) {
    auto& r = muzzle.addComponent<engine::MeshRenderer>();
    r.mesh = shapes::flash("muzzleFlash", 0.065f);
    // White, because the star's colours are in its vertices.
    r.material = material("muzzleFlash", glm::vec4(1.0f));
    r.material->unlit = true;
    r.material->transparent = true;
    r.castShadows = false;
    // Hidden until a shot shows it; the light below is tied to this renderer.
    r.visible = false;
    // The flash lights up the gun and what is round it (the night makes it matter).
    auto& light = muzzle.addComponent<engine::Light>();
    light.type = engine::Light::Type::Point;
    light.color = {1.0f, 0.75f, 0.4f};
    light.intensity = 2.0f;
    light.range = 8.0f;
    light.shownWith = &r;
}

// The sound of a head hit; having one is what makes a zone a head.
engine::ClipRef headShotClip(engine::Audio& audio) {
    // A clip already stored under this name is preferred; the tone is made only when there is
    // none.
    if (auto clip = audio.clip("headShot")) return clip;
    auto made = engine::synth::tone("headShot", 900.0f, 500.0f, 0.12f, 0.5f);
    audio.addClip(made);
    return made;
}

// Makes one gun under the weapon object, with its muzzle as a child, and copies the stats into its
// behaviour. The links to the player are left to buildPlayer, which sets them for the knife and
// the guns together.
WeaponBehavior& addGun(engine::Entity& weapons, const GunStats& stats) {
    engine::Entity& gun = weapons.scene().createEntity(stats.name, &weapons);
    gun.transform().setLocalPosition({0.25f, -0.2f, -0.45f});
    showBox(gun, "gun", {0.08f, 0.12f, stats.isSniper ? 0.9f : 0.6f}, {0.15f, 0.15f, 0.17f, 1});
    engine::Entity& muzzle = weapons.scene().createEntity("Muzzle", &gun);
    // The box is centred on the gun, so its front face lies half a length ahead: 0.9 long gives
    // -0.45, 0.6 gives -0.3.
    muzzle.transform().setLocalPosition({0.0f, 0.03f, stats.isSniper ? -0.45f : -0.3f});
    auto& w = gun.addComponent<WeaponBehavior>();
    w.gunName = stats.name;
    w.damage = stats.damage;
    w.range = stats.range;
    w.fireRate = stats.fireRate;
    w.semiAuto = stats.semiAuto;
    w.projectileCount = stats.projectileCount;
    // The gun starts with a full clip, and one figure sets the load, the clip size and the reload
    // amount.
    w.bulletsLeft = w.bulletsPerClip = w.bulletsToReload = stats.bulletsPerClip;
    w.isSniper = stats.isSniper;
    w.fireSound = stats.fireSound;
    w.muzzle = &muzzle;
    addFlash(muzzle);
    // The muzzle entity carries the flash itself, so both pointers name the same entity.
    w.muzzleFlash = &muzzle;
    // Other guns keep the behaviour's own default zoom.
    if (stats.isSniper) w.zoomFOV = 15.0f;
    return w;
}

}  // namespace

// The order in which entries join weaponOrder is their inventory number, so firstWeapon 2 means
// the first gun.
PlayerParts buildPlayer(engine::Scene& scene, glm::vec3 position, const std::vector<GunStats>& guns,
                        int firstWeapon) {
    PlayerParts p;
    engine::Entity& root = scene.createEntity("Player");
    root.setTag("Player");
    root.setLayer(layers::kPlayer);
    root.transform().setPosition(position);
    auto& capsule = root.addComponent<engine::CharacterController>();
    capsule.radius = 0.4f;
    capsule.height = 2.0f;
    // Half the height, so the capsule stands on the root's origin and the given position is where
    // the feet go.
    capsule.center = {0.0f, 1.0f, 0.0f};
    p.walker = &root.addComponent<FPSWalker>();
    p.input = &root.addComponent<InputControl>();
    p.player = &root.addComponent<FPSPlayer>();

    engine::Entity& cam = scene.createEntity("MainCamera", &root);
    cam.setTag("MainCamera");
    // Read from the walker, which must therefore be added before the camera is placed.
    cam.transform().setLocalPosition({0.0f, p.walker->eyeHeight(), 0.0f});
    p.camera = &cam.addComponent<engine::Camera>();
    p.camera->farClipPlane = 800.0f;
    p.cameraControl = &cam.addComponent<CameraControl>();
    p.cameraControl->playerObj = &root;

    engine::Entity& weapons = scene.createEntity("Weapons", &cam);
    p.weaponObj = &weapons;
    p.weapons = &weapons.addComponent<PlayerWeapons>();
    p.player->weaponObj = &weapons;
    p.player->PlayerWeaponsComponent = p.weapons;
    // PlayerWeapons takes its input from this field when the scene starts, so it has to be set by
    // then.
    p.player->InputComponent = p.input;
    p.player->CameraControlComponent = p.cameraControl;
    p.player->FPSWalkerComponent = p.walker;

    // Has no WeaponBehavior, so the linking loop below skips it. It must stay entry 0, the one
    // that stepping through the weapons passes over.
    p.weapons->weaponOrder.push_back(&scene.createEntity("NoWeapon", &weapons));
    engine::Entity& knife = scene.createEntity("Knife", &weapons);
    knife.transform().setLocalPosition({0.25f, -0.25f, -0.4f});
    showBox(knife, "knife", {0.03f, 0.03f, 0.3f}, {0.7f, 0.7f, 0.72f, 1});
    auto& blade = knife.addComponent<WeaponBehavior>();
    blade.gunName = "Knife";
    blade.meleeActive = true;
    blade.semiAuto = true;
    blade.damage = 50.0f;
    blade.fireRate = 0.5f;
    p.weapons->weaponOrder.push_back(&knife);
    for (const GunStats& stats : guns) {
        WeaponBehavior& w = addGun(weapons, stats);
        // Index i here is inventory entry i + 2, after the empty hands and the knife.
        p.guns.push_back(&w);
        p.weapons->weaponOrder.push_back(&w.entity());
    }
    // Not checked here: PlayerWeapons falls back to entry 0 when it is out of range, as the
    // default 2 is when no guns are given.
    p.weapons->firstWeapon = firstWeapon;
    for (engine::Entity* w : p.weapons->weaponOrder)
        if (auto* b = w->getComponent<WeaponBehavior>()) {
            b->FPSPlayerComponent = p.player;
            b->PlayerWeaponsComponent = p.weapons;
            b->CameraControlComponent = p.cameraControl;
        }
    p.root = &root;
    return p;
}

SoldierParts buildSoldier(engine::Scene& scene, const std::string& name, glm::vec3 position,
                          engine::Entity* parent, bool kitGun) {
    SoldierParts s;
    engine::Entity& root = scene.createEntity(name, parent);
    root.setTag("Enemy");
    // The player's shot mask leaves this layer out, so his shots pass through the capsule and
    // reach the hit zones inside it.
    root.setLayer(layers::kNpcCapsule);
    root.transform().setPosition(position);
    auto& capsule = root.addComponent<engine::CharacterController>();
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    capsule.center = {0.0f, 0.9f, 0.0f};
    s.damage = &root.addComponent<CharacterDamage>();
    s.brain = &root.addComponent<AI>();
    // Added before the muzzle exists; the muzzle is linked to it near the end.
    if (kitGun) root.addComponent<SoldierAttack>();

    const glm::vec4 cloth{0.32f, 0.36f, 0.22f, 1.0f};
    // Makes an entity a hit zone of this soldier. It reads the brain and the hit points from s, so
    // both must be set before the first call.
    auto zone = [&](engine::Entity& e, float multiplier) -> HitZone& {
        e.setLayer(layers::kHitZone);
        e.setTag("Flesh");
        auto& z = e.addComponent<HitZone>();
        z.damageMultiplier = multiplier;
        z.AIComponent = s.brain;
        z.characterDamage = s.damage;
        return z;
    };
    engine::Entity& chest = scene.createEntity("Chest", &root);
    chest.transform().setLocalPosition({0.0f, 1.15f, 0.0f});
    chest.addComponent<engine::BoxCollider>().size = {0.5f, 0.7f, 0.3f};
    auto& body = chest.addComponent<engine::RigidBody>();
    body.mass = 60.0f;
    // Kinematic, so physics does not push the chest about while it is carried by the root. Head
    // and legs hang from the chest without bodies of their own and go where it goes.
    body.setKinematic(true);
    showBox(chest, "soldierChest", {0.5f, 0.7f, 0.3f}, cloth);
    s.chest = &zone(chest, 1.0f);

    engine::Entity& head = scene.createEntity("Head", &chest);
    head.transform().setLocalPosition({0.0f, 0.52f, 0.0f});
    head.addComponent<engine::SphereCollider>().radius = 0.15f;
    showBox(head, "soldierHead", {0.26f, 0.28f, 0.26f}, {0.78f, 0.6f, 0.45f, 1.0f});
    s.head = &zone(head, kHeadMultiplier);
    s.head->headShot = headShotClip(scene.engine().audio());

    engine::Entity& legs = scene.createEntity("Legs", &chest);
    // Measured from the chest: 1.15 - 0.77 puts the middle at 0.38, so legs 0.8 tall reach from
    // about the ground to 0.78, just under the chest's lower edge at 0.8.
    legs.transform().setLocalPosition({0.0f, -0.77f, 0.0f});
    legs.addComponent<engine::BoxCollider>().size = {0.42f, 0.8f, 0.25f};
    showBox(legs, "soldierLegs", {0.42f, 0.8f, 0.25f}, cloth * 0.8f);
    s.legs = &zone(legs, kLegMultiplier);

    // Hangs from the root and not the chest, so it stays out of the chest's rag doll.
    engine::Entity& muzzle = scene.createEntity("Muzzle", &root);
    muzzle.transform().setLocalPosition({0.2f, 1.3f, -0.5f});
    addFlash(muzzle);
    s.muzzle = &muzzle;
    // Finds nothing when kitGun was false; the game's own gun can then take the muzzle from the
    // returned parts.
    if (auto* gun = root.getComponent<SoldierAttack>()) gun->muzzleFlash = &muzzle;
    s.root = &root;
    return s;
}

}  // namespace kit
