/*
 * Builds the armed enemies of a mission: foot soldiers, snipers and monsters from a
 * SoldierPlacement, gunships from a GunshipPlacement. Each builder creates a tree of entities,
 * copies the placement's figures into components and wires callbacks, so a death or a shot-down
 * helicopter ends up in KillReports. Soldiers start from the kit's ready-made parts, and a monster
 * is such a soldier with the kit's brain and gun switched off. Both kinds share the floating
 * health bar and the muzzle light. A gunship can be built at once or packed into an ObjectTemplate
 * that builds it when its callback runs.
 */
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Effects.h"
#include "game/core/SharedGameState.h"
#include "game/enemies/DestroyCrashedHelicopter.h"
#include "game/enemies/EnemyHealth.h"
#include "game/enemies/HeliControler.h"
#include "game/enemies/Monster.h"
#include "game/enemies/NPCAttack.h"
#include "game/enemies/NPCAttackHeli.h"
#include "game/enemies/SoldierFigure.h"
#include "game/mission/KillReports.h"
#include "game/mission/MissionSounds.h"
#include "game/mission/ObjectTemplate.h"
#include "game/scenes/MissionSceneParts.h"
#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/ExplosiveObject.h"
#include "kit/FPSPlayer.h"
#include "kit/HitZone.h"
#include "kit/KitLayers.h"
#include "kit/KitPrefabs.h"
#include "kit/MeshShapes.h"

namespace game::missionScene {

namespace {

using engine::Entity;

// A bar that floats over an enemy: hidden until the first hit.
void addHealthBar(engine::Scene& scene, Entity& owner, float height, float width, bool helicopter) {
    // EnemyHealth sits on the holder, which stays active; only the child below is switched off.
    // Putting the component on the hidden child would switch it off together with the picture.
    Entity& holder = scene.createEntity("Health", &owner);
    holder.transform().setLocalPosition({0.0f, height, 0.0f});
    auto& bar = holder.addComponent<EnemyHealth>();
    bar.isHelicopter = helicopter;
    Entity& shown = scene.createEntity("enemyHealthObject", &holder);
    shown.setActive(false);
    auto& back = scene.createEntity("back", &shown).addComponent<engine::MeshRenderer>();
    // The back is larger than the fill all round. With a width of 0.8 it is 0.85 wide, which
    // leaves a rim of 0.025 at each side and 0.02 above and below.
    back.mesh =
        kit::shapes::box("enemy_bar_back", {width + 0.05f, 0.14f, 0.01f}, {0.1f, 0.1f, 0.1f, 1.0f});
    Entity& fill = scene.createEntity("enemyHealthBar", &shown);
    // The holder turns its front (-Z) to the camera: the fill sits on that side of the back.
    fill.transform().setLocalPosition({0.0f, 0.0f, -0.01f});
    fill.addComponent<engine::MeshRenderer>().mesh =
        kit::shapes::box("enemy_bar_fill", {width, 0.1f, 0.01f}, {0.85f, 0.15f, 0.1f, 1.0f});
    // The Image holds the fill amount while the box mesh is what stands in the world, so
    // EnemyHealth is given both, as enemyHealthBar and barMesh.
    auto& image = fill.addComponent<engine::Image>();
    image.filled = true;
    image.fillAmount = 1.0f;
    bar.enemyHealthObject = &shown;
    bar.enemyHealthBar = &image;
    bar.barMesh = &fill;
}

// A shot lights up what is round the gun for as long as its flash shows.
void addMuzzleLight(Entity& flash, const engine::MeshRenderer& flashMesh) {
    auto& light = flash.addComponent<engine::Light>();
    light.type = engine::Light::Type::Point;
    light.color = {1.0f, 0.75f, 0.4f};
    light.intensity = 2.0f;
    light.range = 9.0f;
    // Ties the light to the flash mesh, so whoever toggles the mesh's visibility needs no second
    // switch for the light. Both builders make that mesh invisible at first.
    light.shownWith = &flashMesh;
}

// Sets only the figures that differ by kind; a field not named in a case keeps the value the kit
// gave it. There is no default case, so a kind added later would run entirely on kit values until
// it gets a case here.
void tuneBrain(kit::AI& ai, SoldierPlacement::Kind kind) {
    switch (kind) {
        case SoldierPlacement::Kind::Sniper:
            ai.attackRange = 60.0f;
            ai.shootRange = 60.0f;
            ai.listenRange = 40.0f;
            ai.keepDistance = 40.0f;
            ai.attackInterval = 2.5f;
            break;
        case SoldierPlacement::Kind::Monster:
            ai.attackRange = 30.0f;
            ai.shootRange = 2.5f;
            ai.keepDistance = 1.5f;
            ai.runSpeed = 2.5f;
            ai.attackInterval = 1.5f;
            break;
        case SoldierPlacement::Kind::Soldier:
            ai.attackRange = 32.0f;
            ai.shootRange = 28.0f;
            ai.attackInterval = 2.0f;
            break;
    }
}

// The monster is no soldier: it waits, runs at the player once he is near and bites. The kit
// keeps only its hit points and hit zones, so shots kill it and its death is reported.
void makeMonster(Entity& root, kit::AI& ai, NPCAttack& gun, kit::CharacterDamage& damage,
                 float bite) {
    // Both are switched off so that they do not move the body or attack beside the Monster
    // component, which has its own speed and delay.
    ai.setEnabled(false);
    gun.setEnabled(false);
    auto& monster = root.addComponent<Monster>();
    monster.speed = 5.0f;
    monster.delay = 1.0f;
    // The player is looked up at each bite, so nothing is held between bites, and a bite with no
    // player in the scene does nothing. The bite strength is copied because this callback outlives
    // the call.
    monster.onBite = [&root, bite] {
        if (kit::FPSPlayer* player = kit::FPSPlayer::find(root.engine()))
            player->ApplyDamage(bite, &root.transform(), true);
    };
    // Chains onto the handler already set instead of replacing it: the monster stops first, then
    // the kill is reported. The report handler must therefore be set before this function runs;
    // set afterwards, it would wipe out this one.
    auto previous = damage.onDeath;
    damage.onDeath = [&monster, previous](kit::CharacterDamage& dead) {
        monster.setEnabled(false);
        if (previous) previous(dead);
    };
}

}  // namespace

// Turns the kit's soldier into the enemy the placement describes and returns its root. The order
// matters in two places: the posted check follows tuneBrain, and the death report is set before
// makeMonster wraps it. Patrol points are added to `parent`, not to the returned root, so removing
// the root alone leaves them behind.
Entity& buildSoldier(engine::Scene& scene, Entity& parent, const SoldierPlacement& placement,
                     const std::string& name) {
    const bool monster = placement.kind == SoldierPlacement::Kind::Monster;
    kit::SoldierParts parts = kit::buildSoldier(
        scene, name, worldPoint(placement.position) + glm::vec3(0.0f, 0.05f, 0.0f), &parent, false);
    Entity& root = *parts.root;
    root.transform().setEulerAngles({0.0f, placement.yaw, 0.0f});
    // The scale reaches all that hangs under the root. The health bar, set 2.2 up in local units,
    // ends 3.3 above a monster's feet.
    if (monster) root.transform().setLocalScale(glm::vec3(1.5f));

    kit::AI& ai = *parts.brain;
    // Comes before the posted check, which must have the last word on speed: the monster case sets
    // runSpeed to 2.5, and a post has to bring it back to 0.
    tuneBrain(ai, placement.kind);
    if (placement.posted) {
        // On a roof or a tower: he turns and fires but never walks off his post.
        ai.walkSpeed = 0.0f;
        ai.runSpeed = 0.0f;
    }
    auto& gun = root.addComponent<NPCAttack>();
    gun.burstShots = placement.burstShots;
    gun.randomShots = placement.randomShots;
    gun.damage = placement.damage;
    gun.inaccuracy = placement.inaccuracy;
    gun.isMeleeAttack = monster;
    gun.firesnd = scene.engine().audio().clip(missionSounds::kEnemyShot);
    auto& voice = root.addComponent<engine::AudioSource>();
    voice.spatialBlend = 1.0f;
    voice.maxDistance = 150.0f;

    kit::CharacterDamage& damage = *parts.damage;
    damage.hitPoints = placement.hitPoints;
    damage.victom = placement.victom;
    damage.isMonster = monster;
    // Captures nothing and reads all it needs from the dead character, so it stays valid after
    // `placement` is gone. That is why isMonster and victom are stored on the damage component
    // above.
    damage.onDeath = [](kit::CharacterDamage& dead) {
        KillReports::characterDied(missionState(dead), dead.isMonster, dead.victom);
    };
    // The kit may supply no head zone, hence the check.
    if (parts.head) parts.head->headShot = scene.engine().audio().clip(missionSounds::kBlast);
    // Outfit and weapon are chosen independently: a sniper marked victom gets the officer's look
    // with a sniper rifle, a plain soldier the enemy look with an assault rifle.
    if (!monster) {
        dressSoldier(
            root, ai, damage, placement.victom ? "officer" : "enemy",
            placement.kind == SoldierPlacement::Kind::Sniper ? "sniper_rifle" : "assault_rifle");
    } else {
        Entity& look = scene.createEntity("MonsterLook", &root);
        auto& r = look.addComponent<engine::MeshRenderer>();
        r.mesh = art::ArtLibrary::of(scene.engine()).mesh("monster");
        r.material = art::ArtLibrary::of(scene.engine()).material("vertexColor");
        makeMonster(root, ai, gun, damage, placement.damage);
    }

    // The flash follows the gun's muzzle if the kit supplied one, otherwise it sits at the root's
    // origin. It is hidden through `visible`, not by switching the entity off, because the light
    // reads that mesh.
    Entity& flash = scene.createEntity("MuzzleFlash", parts.muzzle ? parts.muzzle : &root);
    auto& flashMesh = flash.addComponent<engine::MeshRenderer>();
    flashMesh.mesh = art::ArtLibrary::of(scene.engine()).mesh("muzzle_flash");
    flashMesh.visible = false;
    gun.muzzleFlash = &flashMesh;
    addMuzzleLight(flash, flashMesh);
    addHealthBar(scene, root, 2.2f, 0.8f, false);

    // Patrol points live beside the soldier so they do not walk with him.
    for (size_t i = 0; i < placement.patrol.size(); ++i) {
        Entity& p = scene.createEntity(name + "Patrol" + std::to_string(i), &parent);
        p.transform().setPosition(worldPoint(placement.patrol[i]));
        // The brain keeps bare pointers in the placement's order, so the points must live as long
        // as it uses them. An empty patrol adds none.
        ai.patrolPoints.push_back(&p.transform());
    }
    return root;
}

// Builds a gunship with the flying, the gun and the engine sound on the root, and everything that
// can be hit on the child Body. Damage travels from the body's ExplosiveObject through
// onHelicopterDestroyed to the HeliControler, whose onShotDown reports the kill. The pointers
// given to the controller lead to entities of this same tree. `parent` is a pointer handed
// straight to createEntity.
Entity& buildGunship(engine::Scene& scene, Entity* parent, const GunshipPlacement& placement,
                     const std::string& name) {
    auto& art = art::ArtLibrary::of(scene.engine());
    auto& audio = scene.engine().audio();
    Entity& root = scene.createEntity(name, parent);
    root.transform().setPosition(worldPoint(placement.position));
    auto& heli = root.addComponent<HeliControler>();
    heli.startFireRadiousMin = placement.fireRadiusMin;
    heli.startFireRadiousMax = placement.fireRadiusMax;
    heli.speed = placement.speed;
    heli.loop = placement.loop;
    heli.onShotDown = [](HeliControler& shot) { KillReports::helicopterDestroyed(shot.engine()); };
    auto& gun = root.addComponent<NPCAttackHeli>();
    // Burst and damage are the same for every gunship built here; the placement varies the fire
    // radii, speed, loop, hit points and waypoint ring.
    gun.burstShots = 4;
    gun.randomShots = 3;
    gun.damage = 1.0f;
    gun.firesnd = audio.clip(missionSounds::kEnemyShot);
    auto& engineSound = root.addComponent<engine::AudioSource>();
    engineSound.clip = audio.clip(missionSounds::kRotor);
    engineSound.loop = true;
    engineSound.playOnAwake = true;
    engineSound.spatialBlend = 1.0f;
    engineSound.volume = 0.6f;

    Entity& top = scene.createEntity("topRotor", &root);
    top.transform().setLocalPosition({0.0f, 3.0f, 0.0f});
    top.addComponent<engine::MeshRenderer>().mesh = art.mesh("gunship_rotor");
    heli.topRotor = &top.transform();
    Entity& back = scene.createEntity("backRotor", &root);
    // The front is -Z, so 7.9 on +Z puts this rotor at the tail.
    back.transform().setLocalPosition({0.3f, 2.5f, 7.9f});
    back.addComponent<engine::MeshRenderer>().mesh = art.mesh("gunship_tail_rotor");
    back.addComponent<engine::AudioSource>().clip = audio.clip(missionSounds::kRotor);
    heli.backRotor = &back.transform();

    Entity& body = scene.createEntity("Body", &root);
    body.setLayer(kit::layers::kWorld);
    auto& look = body.addComponent<engine::MeshRenderer>();
    look.mesh = art.mesh("gunship_body");
    look.material = art.material("vertexColor");
    body.addComponent<engine::BoxCollider>().size = {3.2f, 3.2f, 11.0f};
    auto& explosive = body.addComponent<kit::ExplosiveObject>();
    explosive.isHelicopter = true;
    explosive.hitPoints = placement.hitPoints;
    explosive.blastDamage = 0.0f;  // it blows up in the sky: the blast hurts nobody below
    // The smoke and the wreck below are children of this body and the controller holds pointers to
    // them, so the body has to stay after the blast.
    explosive.destroyAfterExplosion = false;
    explosive.explosionSound = audio.clip(missionSounds::kBlast);
    // Captures the controller by reference, which holds because both belong to one gunship tree.
    explosive.onHelicopterDestroyed = [&heli](kit::ExplosiveObject& x) { heli.onExplosion(x); };

    addHealthBar(scene, body, 4.2f, 3.0f, true);
    Entity& flash = scene.createEntity("MuzzleFlash", &body);
    // The nose: the body's box is 11 long, so its front face lies 5.5 along -Z.
    flash.transform().setLocalPosition({0.0f, -1.0f, -5.5f});
    auto& flashMesh = flash.addComponent<engine::MeshRenderer>();
    flashMesh.mesh = art.mesh("muzzle_flash");
    flashMesh.visible = false;
    gun.muzzleFlash = &flashMesh;
    addMuzzleLight(flash, flashMesh);

    Entity& fire = scene.createEntity("heliParticals", &body);
    fire.setActive(false);
    art::setUpSmoke(fire.addComponent<engine::ParticleSystem>());
    heli.heliParticals = &fire;
    Entity& wreck = scene.createEntity("destroyedHelicopter", &body);
    // Inactive while the gunship is whole, so that its own collider and rigid body play no part
    // until it is switched on through destroyedHelicopter.
    wreck.setActive(false);
    wreck.setTag("CrashedHelicopter");
    wreck.setLayer(kit::layers::kWorld);
    wreck.addComponent<engine::MeshRenderer>().mesh = art.mesh("gunship_wreck");
    wreck.addComponent<engine::BoxCollider>().size = {3.0f, 2.5f, 10.0f};
    wreck.addComponent<engine::RigidBody>().mass = 800.0f;
    wreck.addComponent<DestroyCrashedHelicopter>();
    heli.destroyedHelicopter = &wreck;

    // The ring of waypoints, centred on the player once the gunship flies.
    Entity& ring = scene.createEntity(name + "Waypoints", &root);
    for (int i = 0; i < placement.ringPoints; ++i) {
        // The casts keep the division in floating point. With 8 points, i = 2 gives a quarter
        // turn, so the waypoint lies at (ringRadius, ringHeight, 0); i = 0 lies at -ringRadius on
        // Z, straight ahead. With 0 points the loop does not run and nothing is divided.
        const float a =
            6.2831853f * static_cast<float>(i) / static_cast<float>(placement.ringPoints);
        Entity& wp = scene.createEntity("Waypoint" + std::to_string(i), &ring);
        wp.transform().setLocalPosition({placement.ringRadius * std::sin(a), placement.ringHeight,
                                         -placement.ringRadius * std::cos(a)});
        heli.waypoints.push_back(&wp.transform());
    }
    // The waypoints are local to this holder, so moving the holder shifts the whole circle without
    // changing its shape.
    heli.waypointsHoder = &ring.transform();
    return root;
}

// Describes a gunship without building one: the tree is created only when `build` is called with a
// root.
ObjectTemplate gunshipTemplate(const GunshipPlacement& placement, const std::string& name) {
    ObjectTemplate t;
    t.name = name;
    t.position = worldPoint(placement.position);
    // The placement is captured by value because the template is returned and outlives the
    // reference passed in.
    t.build = [placement](Entity& root) {
        // The copy is filled under its own root: the gunship is built inside it.
        buildGunship(root.scene(), &root, GunshipPlacement{placement}, "Gunship");
        // Moving the root to the origin carries the gunship with it, so its world position has to
        // be set again afterwards. From a root at (10, 20, 5) it would otherwise end up shifted by
        // that much.
        root.transform().setPosition(glm::vec3(0.0f));
        if (Entity* g = root.findChild("Gunship"))
            g->transform().setPosition(worldPoint(placement.position));
    };
    return t;
}

}  // namespace game::missionScene
