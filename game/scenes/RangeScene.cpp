// The training range: a walled yard with cover, soldiers of the kit on patrol,
// an explosive barrel and grenades. A place to try the weapons and the enemies.

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/ArtLibrary.h"
#include "game/enemies/SoldierFigure.h"
#include "game/scenes/GameScenes.h"
#include "game/weapons/GrenadeObject.h"
#include "game/weapons/WeaponEffects.h"
#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/DecalFader.h"
#include "kit/ExplosiveObject.h"
#include "kit/FPSPlayer.h"
#include "kit/KitPrefabs.h"
#include "kit/MeshShapes.h"
#include "kit/ObjectPool.h"
#include "kit/PlayerWeapons.h"
#include "kit/SoldierAttack.h"
#include "kit/WeaponBehavior.h"

namespace game {

namespace {

// Half the side of the yard, measured from the origin. The walls are centred at plus and minus 45,
// and the ground is 2 * 45 + 10 = 100 wide, so it runs 5 past each wall's centre line.
constexpr float kYardHalfSize = 45.0f;

// A clip already registered under this name wins, and the numbers are then ignored. Only when
// there is none is a noise burst made and registered, so a later request for the name can find it.
engine::ClipRef clip(engine::Audio& audio, const std::string& name, float seconds, float brightness,
                     float volume, std::uint32_t seed) {
    if (auto c = audio.clip(name)) return c;
    auto made = engine::synth::noiseBurst(name, seconds, brightness, volume, seed);
    audio.addClip(made);
    return made;
}

// Makes a new material on each call, even for a repeated name, so recolouring one object leaves
// the others alone.
engine::MaterialRef material(const std::string& name, glm::vec4 color) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    return m;
}

// The collider and the mesh take the same size, so what is seen is what is hit. The position is
// the centre of the box: a crate 1 high stands on the ground at y 0.5.
engine::Entity& block(engine::Scene& s, const std::string& name, const std::string& tag,
                      glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    engine::Entity& e = s.createEntity(name);
    e.setTag(tag);
    e.transform().setPosition(at);
    e.addComponent<engine::BoxCollider>().size = size;
    auto& r = e.addComponent<engine::MeshRenderer>();
    r.mesh = kit::shapes::box(name, size, color);
    r.material = material(name, color);
    return e;
}

// An impact effect object: two emitters that the effects move to each hit.
engine::Entity& effect(engine::Scene& s, const std::string& name, glm::vec4 color, float rate,
                       float speed, float gravity) {
    engine::Entity& root = s.createEntity(name);
    // Both emitters are children of the root, so moving the root moves the pair. They get equal
    // settings and differ only in name.
    for (const char* part : {"Chips", "Dust"}) {
        auto& ps = s.createEntity(name + part, &root).addComponent<engine::ParticleSystem>();
        ps.emissionRate = rate;
        ps.startSpeed = speed;
        ps.startLifetime = 0.6f;
        ps.startSize = 0.05f;
        ps.startColor = color;
        ps.gravity = gravity;
        ps.material = material(name + part, color);
    }
    return root;
}

// A streak's reach is its speed times its life of 0.15: 250 gives about 37 units, 200 gives 30,
// and the bubbles at 2 drift only 0.3.
engine::ParticleSystem& tracer(engine::Scene& s, const std::string& name, float speed) {
    auto& ps = s.createEntity(name).addComponent<engine::ParticleSystem>();
    ps.emissionRate = 1.0f;
    ps.startSpeed = speed;
    ps.startLifetime = 0.15f;
    ps.startSize = 0.04f;
    ps.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
    ps.material = material(name, ps.startColor);
    return ps;
}

// Fills one pooled holder with a flat mark as its child. The fader sits on the mark but gets both
// transforms, so holder and mark have to stay together for its pointers to hold.
void markTemplate(engine::Entity& holder, glm::vec4 color) {
    engine::Entity& mark = holder.scene().createEntity("BulletMark", &holder);
    mark.transform().setLocalScale({1.0f, 1.0f, 1.0f});
    auto& r = mark.addComponent<engine::MeshRenderer>();
    r.mesh = kit::shapes::quad("bulletMark", 0.12f, color);
    r.material = material("bulletMark", color);
    r.castShadows = false;
    auto& fader = mark.addComponent<kit::DecalFader>();
    fader.parentObjTransform = &holder.transform();
    fader.myTransform = &mark.transform();
}

// Fills in the effects component in three passes: emitters, sounds, then bullet marks. The pool
// must exist already, since the mark lists hold the ids it hands back.
void buildEffects(engine::Scene& s, WeaponEffects& fx, kit::ObjectPool& pool) {
    engine::Audio& audio = s.engine().audio();
    fx.dirtImpact = &effect(s, "dirtImpact", {0.45f, 0.36f, 0.25f, 1}, 6, 3, 1);
    fx.metalImpact = &effect(s, "metalImpact", {1.0f, 0.85f, 0.4f, 1}, 5, 5, 0.5f);
    fx.woodImpact = &effect(s, "woodImpact", {0.6f, 0.45f, 0.25f, 1}, 6, 3, 1);
    fx.waterImpact = &effect(s, "waterImpact", {0.7f, 0.8f, 1.0f, 1}, 8, 2, 1);
    fx.glassImpact = &effect(s, "glassImpact", {0.8f, 0.9f, 1.0f, 1}, 6, 3, 1);
    fx.fleshImpact = &effect(s, "fleshImpact", {0.6f, 0.05f, 0.05f, 1}, 6, 1.5f, 1);
    fx.stoneImpact = &effect(s, "stoneImpact", {0.6f, 0.6f, 0.6f, 1}, 6, 3, 1);
    fx.explosion = &effect(s, "explosion", {1.0f, 0.55f, 0.15f, 1}, 60, 8, 0.2f);
    fx.playerTracerParticles = &tracer(s, "playerTracer", 250.0f);
    fx.npcTracerParticles = &tracer(s, "npcTracer", 200.0f);
    fx.bubbleParticles = &tracer(s, "bubbles", 2.0f);

    const auto hit = clip(audio, "impactDirt", 0.12f, 0.3f, 0.5f, 11);
    const auto ping = clip(audio, "impactMetal", 0.2f, 0.9f, 0.5f, 12);
    const auto thud = clip(audio, "impactFlesh", 0.1f, 0.1f, 0.6f, 13);
    // One clip serves several surfaces here: each list gets its own copy of the reference, so a
    // list can be changed later without touching the others.
    fx.defaultImpactSounds = fx.stoneImpactSounds = fx.woodImpactSounds = {hit};
    fx.metalImpactSounds = {ping};
    fx.fleshImpactSounds = fx.fleshImpactSoundsMelee = {thud};
    fx.defaultImpactSoundsMelee = fx.metalImpactSoundsMelee = fx.woodImpactSoundsMelee =
        fx.stoneImpactSoundsMelee = {hit};
    fx.glassImpactSounds = {ping};
    fx.waterImpactSounds = {hit};

    // Registers one kind of mark and makes its id the only entry in the list. The colour is
    // captured by value, because the pool may run the builder after this call has returned. Every
    // kind is named "Mark", so only the id tells them apart.
    auto marks = [&](std::vector<int>& ids, glm::vec4 color) {
        ids = {pool.registerObject(
            "Mark", [color](engine::Entity& h) { markTemplate(h, color); }, 24)};
    };
    marks(fx.dirtMarksID, {0.12f, 0.1f, 0.08f, 1});
    marks(fx.metalMarksID, {0.2f, 0.2f, 0.22f, 1});
    marks(fx.woodMarksID, {0.18f, 0.12f, 0.06f, 1});
    marks(fx.glassMarksID, {0.85f, 0.9f, 0.95f, 1});
    marks(fx.stoneMarksID, {0.25f, 0.25f, 0.25f, 1});
    // These copy the lists filled just above, so melee hits share the same pooled marks. Moved
    // before the marks calls, they would copy lists without the new ids.
    fx.dirtMarksMeleeID = fx.dirtMarksID;
    fx.metalMarksMeleeID = fx.metalMarksID;
    fx.woodMarksMeleeID = fx.woodMarksID;
}

// Turns an empty entity into a live grenade: a light body with a little bounce, a charge with a
// single hit point, and a fuse of 3. The sound is taken by value and moved into the charge, so it
// can't be used again further down.
void buildGrenade(engine::Entity& g, engine::ClipRef boom) {
    g.setTag("Metal");
    auto& ball = g.addComponent<engine::SphereCollider>();
    ball.radius = 0.08f;
    ball.bounciness = 0.3f;
    g.addComponent<engine::RigidBody>().mass = 0.4f;
    auto& r = g.addComponent<engine::MeshRenderer>();
    // The drawn box is 0.14 wide inside a collider 0.16 across, so its faces stay within the
    // sphere while its corners poke out slightly.
    r.mesh = kit::shapes::box("grenade", glm::vec3(0.14f), {0.2f, 0.28f, 0.15f, 1});
    r.material = material("grenade", {0.2f, 0.28f, 0.15f, 1});
    auto& x = g.addComponent<kit::ExplosiveObject>();
    x.hitPoints = 1.0f;
    x.radius = 8.0f;
    x.blastDamage = 250.0f;
    x.explosionSound = std::move(boom);
    g.addComponent<GrenadeObject>().fuseTimeAmt = 3.0f;
}

// The range's score on screen: soldiers down and the player's hit points.
class RangeHud : public engine::Component {
  public:
    // Set by the scene builder once the text exists; until then update does nothing.
    engine::Text* line = nullptr;
    // Counts afresh on each update instead of listening for deaths, so the line can't drift from
    // the real state. The total covers the damage components found at that moment, not a fixed
    // number.
    void update() override {
        if (!line) return;
        int total = 0, down = 0;
        for (const kit::CharacterDamage* d : engine().findObjectsOfType<kit::CharacterDamage>()) {
            ++total;
            if (d->dead()) ++down;
        }
        const kit::FPSPlayer* p = kit::FPSPlayer::find(engine());
        // The cast drops the fraction, so 99.9 reads 99 and 0.5 already reads 0. Without a player
        // the health reads 0.
        line->text = "Soldiers down " + std::to_string(down) + " / " + std::to_string(total) +
                     "   Health " + std::to_string(p ? static_cast<int>(p->hitPoints) : 0);
    }
};

// One soldier's place in the yard: where it starts, its yaw in degrees and the points it patrols.
// An empty route gives it no patrol points.
struct Post {
    glm::vec3 at;
    float facing;
    std::vector<glm::vec3> route;
};

}  // namespace

// The order matters: the player comes first because the effects component is added to its weapon
// object, and the pool comes before buildEffects, which registers marks in it. The HUD needs no
// link to the soldiers, as it searches for them itself.
void buildRangeScene(engine::Scene& s) {
    engine::Audio& audio = s.engine().audio();
    engine::Entity& sky = s.createEntity("RenderSettings");
    sky.addComponent<engine::RenderSettings>();
    engine::Entity& sun = s.createEntity("Sun");
    sun.transform().setEulerAngles({-50.0f, 30.0f, 0.0f});
    sun.addComponent<engine::Light>();

    // The slab is 1 thick and centred at y -0.5, so its top is at y 0, the level on which
    // everything else is placed.
    block(s, "Ground", "Dirt", {0, -0.5f, 0}, {2 * kYardHalfSize + 10, 1, 2 * kYardHalfSize + 10},
          {0.42f, 0.45f, 0.3f, 1});
    const glm::vec4 stone{0.55f, 0.53f, 0.5f, 1};
    block(s, "WallNorth", "Stone", {0, 2, -kYardHalfSize}, {2 * kYardHalfSize, 4, 1}, stone);
    block(s, "WallSouth", "Stone", {0, 2, kYardHalfSize}, {2 * kYardHalfSize, 4, 1}, stone);
    block(s, "WallEast", "Stone", {kYardHalfSize, 2, 0}, {1, 4, 2 * kYardHalfSize}, stone);
    block(s, "WallWest", "Stone", {-kYardHalfSize, 2, 0}, {1, 4, 2 * kYardHalfSize}, stone);
    const glm::vec4 wood{0.55f, 0.4f, 0.22f, 1};
    block(s, "Crate1", "Wood", {-6, 0.5f, 8}, {1, 1, 1}, wood);
    block(s, "Crate2", "Wood", {7, 0.5f, 4}, {1.2f, 1, 1.2f}, wood);
    block(s, "Crate3", "Wood", {-14, 0.75f, -12}, {1.5f, 1.5f, 1.5f}, wood);
    block(s, "Shed", "Metal", {18, 1.5f, -25}, {6, 3, 4}, {0.4f, 0.45f, 0.5f, 1});

    engine::Entity& barrel = block(s, "ExplosiveBarrel", "Metal", {3, 0.6f, -14},
                                   {0.7f, 1.2f, 0.7f}, {0.75f, 0.15f, 0.1f, 1});
    // Only the sound is set; radius, damage and hit points stay at the component's own defaults,
    // unlike the grenade's.
    auto& charge = barrel.addComponent<kit::ExplosiveObject>();
    charge.explosionSound = clip(audio, "explosion", 1.2f, 0.25f, 0.9f, 21);

    // The values are given by position, so they must keep the order of the fields in GunStats. Two
    // swapped numbers of the same type would still compile.
    kit::GunStats rifle{"Rifle", 25.0f, 200.0f,
                        0.11f,   false, 1,
                        30,      false, clip(audio, "rifleShot", 0.15f, 0.6f, 0.8f, 31)};
    kit::GunStats shotgun{"Shotgun", 12.0f, 40.0f,
                          0.8f,      true,  8,
                          8,         false, clip(audio, "shotgunShot", 0.3f, 0.4f, 0.9f, 32)};
    kit::GunStats sniper{"Sniper", 90.0f, 300.0f,
                         1.2f,     true,  1,
                         5,        true,  clip(audio, "sniperShot", 0.35f, 0.7f, 0.9f, 33)};
    kit::PlayerParts player = kit::buildPlayer(s, {0, 0, 30}, {rifle, shotgun, sniper});
    // The range's guns in hand wear the game's gun models.
    const char* models[] = {"assault_rifle", "shotgun", "sniper_rifle"};
    // Gun i takes model i, so the model list must keep the order rifle, shotgun, sniper passed to
    // buildPlayer. The loop stops at the shorter of the two lists. A missing mesh leaves the kit's
    // own shape, but the material is replaced either way.
    for (size_t i = 0; i < player.guns.size() && i < std::size(models); ++i) {
        auto* look = player.guns[i]->entity().getComponent<engine::MeshRenderer>();
        art::ArtLibrary& artLibrary = art::ArtLibrary::of(s.engine());
        if (!look) continue;
        if (auto mesh = artLibrary.mesh(models[i])) look->mesh = mesh;
        look->material = artLibrary.material(std::string("gun_") + models[i]);
    }
    // Made once and captured by value, so all grenades share the clip and the template still works
    // after this function has returned.
    auto boom = clip(audio, "grenadeBlast", 1.0f, 0.25f, 0.9f, 22);
    player.weapons->grenadeTemplate = [boom](engine::Entity& g) { buildGrenade(g, boom); };

    auto& pool = s.createEntity("ObjectPool").addComponent<kit::ObjectPool>();
    auto& fx = player.weaponObj->addComponent<WeaponEffects>();
    buildEffects(s, fx, pool);

    // Each route that isn't empty begins at the soldier's own start. The first soldier, for
    // example, has points at x -10 and x -2 on the line z -5.
    const std::vector<Post> posts = {
        {{-10, 0, -5}, 180.0f, {{-10, 0, -5}, {-2, 0, -5}}},
        {{12, 0, -10}, 90.0f, {{12, 0, -10}, {12, 0, 2}}},
        {{-20, 0, -30}, 0.0f, {{-20, 0, -30}, {-8, 0, -34}}},
        {{24, 0, -36}, 200.0f, {}},
        {{0, 0, -40}, 180.0f, {{0, 0, -40}, {8, 0, -40}}},
    };
    const auto shot = clip(audio, "soldierShot", 0.15f, 0.55f, 0.7f, 41);
    for (size_t i = 0; i < posts.size(); ++i) {
        const Post& p = posts[i];
        kit::SoldierParts soldier = kit::buildSoldier(s, "Soldier" + std::to_string(i + 1), p.at);
        soldier.root->transform().setEulerAngles({0, p.facing, 0});
        // Used without a null check, so buildSoldier must have put a SoldierAttack on the root.
        soldier.root->getComponent<kit::SoldierAttack>()->fireSound = shot;
        dressSoldier(*soldier.root, *soldier.brain, *soldier.damage, "enemy", "assault_rifle");
        for (size_t k = 0; k < p.route.size(); ++k) {
            // Waypoints are created without a parent, so they stay put while the soldier walks.
            // The brain keeps pointers to their transforms, so they must not be destroyed before
            // it.
            engine::Entity& point =
                s.createEntity(soldier.root->name() + "Waypoint" + std::to_string(k));
            point.transform().setPosition(p.route[k]);
            soldier.brain->patrolPoints.push_back(&point.transform());
        }
    }

    engine::Entity& canvas = engine::ui::canvas(s, "Canvas");
    engine::Entity& score =
        engine::ui::text(canvas, "rangeScore", "", {0.0f, 1.0f}, {260, -120}, {500, 40}, 26);
    // The text starts empty and gets its first words from the HUD's own update.
    auto& hud = canvas.addComponent<RangeHud>();
    hud.line = score.getComponent<engine::Text>();
}

}  // namespace game
