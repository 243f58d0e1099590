/*
 * Puts the player together for a mission: the kit builds the body, camera and weapons from stats
 * translated out of the gun records, and the game then adds its own settings, hooks and looks to
 * each weapon. The guns passed in, the stats list and the kit's weapon behaviours are matched by
 * index, so their order has to stay the same throughout. The stored selection picks both the
 * weapon held at the start and the gun shown on the third-person figure. Callbacks left behind for
 * death and for the third-person view run later, after building has finished.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/GunArt.h"
#include "game/art/Soldier.h"
#include "game/art/SoldierPose.h"
#include "game/core/GunCatalogue.h"
#include "game/core/ProgressKeys.h"
#include "game/mission/GamePlay.h"
#include "game/mission/MissionSounds.h"
#include "game/mission/PlayerShotHooks.h"
#include "game/mission/SlowMotionBullet.h"
#include "game/scenes/MissionSceneParts.h"
#include "game/settings/SettingsService.h"
#include "game/weapons/WeaponEffects.h"
#include "kit/CameraControl.h"
#include "kit/FPSPlayer.h"
#include "kit/InputControl.h"
#include "kit/KitPrefabs.h"
#include "kit/MeshShapes.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game::missionScene {

namespace {

// The record's fire rate is inverted on the way to the kit: 10 becomes 0.1. A rate of zero or less
// would divide by zero or give a negative interval, so it becomes 0.12.
kit::GunStats kitStats(const GunRecord& gun) {
    kit::GunStats stats;
    stats.name = gun.name;
    stats.damage = gun.kit.damage;
    stats.range = gun.kit.range;
    stats.fireRate = gun.kit.fireRate > 0.0f ? 1.0f / gun.kit.fireRate : 0.12f;
    stats.semiAuto = gun.kit.semiAuto;
    stats.projectileCount = gun.kit.projectileCount;
    stats.bulletsPerClip = gun.kit.magazine;
    stats.isSniper = gun.kit.sniper;
    return stats;
}

// The bullet a scoped rifle's special shots are replayed with.
void slowMotionBulletTemplate(engine::Entity& bullet) {
    // The offset is in the parent's space. The body is kinematic, so physics forces such as
    // gravity don't move it, and the trigger collider reports overlaps without pushing anything.
    bullet.transform().setLocalPosition({0.0f, 0.0f, -0.6f});
    bullet.setTag("Bullet");
    auto& trigger = bullet.addComponent<engine::SphereCollider>();
    trigger.radius = 0.15f;
    trigger.isTrigger = true;
    bullet.addComponent<engine::RigidBody>().setKinematic(true);
    bullet.addComponent<engine::AudioSource>().clip =
        bullet.engine().audio().clip(missionSounds::kEnemyShot);
    bullet.addComponent<SlowMotionBullet>();
    engine::Entity& look = bullet.scene().createEntity("Look", &bullet);
    look.addComponent<engine::MeshRenderer>().mesh =
        kit::shapes::box("slow_bullet", {0.04f, 0.04f, 0.16f}, {0.9f, 0.75f, 0.3f, 1.0f});
}

// The gun in hand wears the catalogue's model and the shared skin material, the
// same material object the armoury changes when a skin is chosen. Its flash and tracers start
// where that model's barrel ends.
void dressGun(kit::WeaponBehavior& weapon, const GunRecord& record) {
    engine::Entity& gun = weapon.entity();
    auto* look = gun.getComponent<engine::MeshRenderer>();
    if (!look) return;
    art::ArtLibrary& art = art::ArtLibrary::of(gun.engine());
    // A model the library can't supply leaves the kit's mesh in place, and a record without
    // materials keeps the current one.
    if (engine::MeshRef mesh = art.mesh(record.model)) look->mesh = std::move(mesh);
    if (!record.materials.empty()) look->material = art.material(record.materials.front());
    // The barrel end is given in the gun model's own space, so it is only valid as a local
    // position while the muzzle is a direct child of the gun.
    if (weapon.muzzle && weapon.muzzle->transform().parent() == &gun.transform())
        if (const std::optional<glm::vec3> end = art::gunMuzzle(record.model))
            weapon.muzzle->transform().setLocalPosition(*end);
}

// The victory sequence circles the player in third person: the commando stands there with his
// gun. Made when the view first goes to third person; hidden from the first-person view.
void showFigureInThirdPerson(engine::Scene& scene, const kit::PlayerParts& parts,
                             const std::string& gunModel) {
    if (!parts.cameraControl) return;
    engine::Entity* root = parts.root;
    // The root pointer and the model name are copied, but the scene is held by reference, so it
    // must still exist when the view changes.
    parts.cameraControl->makeThirdPersonBody = [&scene, root, gunModel]() -> engine::Entity* {
        engine::Entity& figure =
            art::spawnSoldier(scene, "PlayerFigure", "commando", gunModel, root);
        if (auto* pose = figure.getComponent<art::SoldierPose>())
            pose->pose = art::SoldierPose::Pose::Aim;
        figure.setActive(false);
        return &figure;
    };
}

}  // namespace

kit::FPSPlayer& buildPlayer(engine::Scene& scene, GamePlay& gp,
                            const std::vector<GunRecord>& guns) {
    std::vector<kit::GunStats> statsList;
    for (const GunRecord& g : guns) statsList.push_back(kitStats(g));
    const int selected = scene.engine().store().getInt(keys::kSelectedVehicle);
    // The stored number is an index into the guns, while the kit's weapon order begins with no
    // weapon and the knife. Gun 0 is therefore weapon 2, and an index outside the list falls back
    // to 1, the knife.
    const int first = selected >= 0 && selected < static_cast<int>(guns.size()) ? selected + 2 : 1;
    kit::PlayerParts parts = kit::buildPlayer(scene, glm::vec3(0.0f), statsList, first);
    if (const SettingsService* settings = SettingsService::find(scene.engine()))
        parts.input->sharedKeys = &settings->current().keys;

    // The index is used on both lists without a check, so the kit must not return more guns than
    // it was given stats for.
    for (size_t i = 0; i < parts.guns.size(); ++i) {
        kit::WeaponBehavior& w = *parts.guns[i];
        const GunRecord& g = guns[i];
        w.zoomFOV = g.kit.zoom;
        w.reloadTime = g.kit.reloadTime;
        w.recoilAmount = g.kit.recoil;
        w.magazineUpgradeKey = keys::gunMagzine(g.name);
        w.rangeUpgradeKey = keys::gunRange(g.name);
        // Scoped rifles replay their special shots in slow motion.
        w.enableSlowMotionEffect = g.kit.sniper;
        w.slowMotionBullet = slowMotionBulletTemplate;
        PlayerShotHooks::install(w);
        dressGun(w, g);
    }
    // The knife is not a catalogue gun, so melee weapons are looked up in the full weapon order to
    // get the same shot hooks.
    for (engine::Entity* w : parts.weapons->weaponOrder)
        if (auto* b = w->getComponent<kit::WeaponBehavior>(); b && b->meleeActive)
            PlayerShotHooks::install(*b);

    showFigureInThirdPerson(scene, parts,
                            selected >= 0 && selected < static_cast<int>(guns.size())
                                ? guns[static_cast<size_t>(selected)].model
                                : std::string("assault_rifle"));
    parts.weaponObj->addComponent<WeaponEffects>();
    // The mission is marked as ended before the failed panel opens. The mission object is held by
    // reference and must outlive the player.
    parts.player->onDeathFadedOut = [&gp] {
        gp.isEnd = true;
        gp.ShowFailedPanel();
    };
    gp.player = parts.root;
    // Names are appended, so they line up with the gun indices only if the list was empty before.
    for (const GunRecord& g : guns) gp.gunsName.push_back(g.name);
    return *parts.player;
}

}  // namespace game::missionScene
