/*
 * Builds one scene that puts the game's meshes, figures, effects and HUD pictures on show
 * together. buildArtGalleryScene creates the GalleryShow component first; buildFigures and
 * buildHud then store in it pointers to the things it should animate, and its update() drives them
 * all from one clock. Positions come from fixed tables and formulas, mostly through ground(), so
 * things rest on the terrain and the layout is the same on every run.
 */
#include "game/scenes/ArtGalleryScene.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/ArtLibrary.h"
#include "game/art/Effects.h"
#include "game/art/Gunship.h"
#include "game/art/Soldier.h"
#include "game/art/SoldierPose.h"
#include "game/art/Terrain.h"
#include "game/hud/CountGameFPS.h"
#include "game/scenes/GalleryCamera.h"

namespace game {

namespace {
using art::ArtLibrary;
using art::SoldierPose;
using art::TerrainShape;

// Takes the height from the terrain's own formula, so the point lies on the surface. Callers add
// an offset for things that float or lie on something.
glm::vec3 ground(float x, float z) {
    return {x, TerrainShape::height(x, z), z};
}

// The entity takes the mesh's name, so several copies, such as the five walls, share one name. Yaw
// is in degrees and scale is the same on all axes; callers that need more set the transform on the
// returned entity.
engine::Entity& place(engine::Scene& scene, const std::string& mesh, glm::vec3 at, float yaw = 0.0f,
                      const std::string& material = "vertexColor", float scale = 1.0f) {
    auto& art = ArtLibrary::of(scene.engine());
    engine::Entity& e = scene.createEntity(mesh);
    e.transform().setPosition(at);
    e.transform().setEulerAngles({0, yaw, 0});
    e.transform().setLocalScale(glm::vec3(scale));
    auto& r = e.addComponent<engine::MeshRenderer>();
    r.mesh = art.mesh(mesh);
    r.material = art.material(material);
    return e;
}

// Keeps the show moving: soldiers fire and fall, the explosion goes off, the
// health bar and the round timer run.
class GalleryShow : public engine::Component {
  public:
    // None of these are owned. buildFigures and buildHud fill them in, and update() skips whatever
    // is still null.
    SoldierPose* shooter = nullptr;
    SoldierPose* dying = nullptr;
    engine::ParticleSystem* blast = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::Image* health = nullptr;
    engine::Image* timer = nullptr;
    engine::ScrollBar* scroll = nullptr;
    // Seconds of show time so far; all cues below are derived from it, so they need no timers of
    // their own.
    float clock = 0.0f;

    void update() override {
        const float dt = time().deltaTime;
        clock += dt;
        // True in the frame where the clock passes a multiple of 0.6. With frames of 0.02, a clock
        // of 0.61 leaves 0.01 and fires, while 0.63 leaves 0.03 and does not. The 3 and 2.5 second
        // cues below work the same way.
        if (shooter && std::fmod(clock, 0.6f) < dt) {
            shooter->fire();
            if (sparks) sparks->emit(12);
        }
        if (dying && std::fmod(clock, 3.0f) < dt) {
            // Idle comes first so that the second call is a change of pose again; the soldier is
            // already in Death from the round before.
            dying->setPose(SoldierPose::Pose::Idle);
            dying->setPose(SoldierPose::Pose::Death);
        }
        if (blast && std::fmod(clock, 2.5f) < dt) blast->emit(120);
        // Swings between 0.35 and 0.95, so the bar is never quite empty or full.
        if (health) health->fillAmount = 0.35f + 0.3f * (1.0f + std::sin(clock * 0.8f));
        // Fills once every ten seconds and starts over: a clock of 13 gives 0.3.
        if (timer) timer->fillAmount = std::fmod(clock / 10.0f, 1.0f);
        if (scroll) scroll->setValue(0.5f + 0.5f * std::sin(clock * 0.5f));
    }
};

void buildWorld(engine::Scene& scene) {
    auto& settings = scene.createEntity("RenderSettings").addComponent<engine::RenderSettings>();
    settings.skyColor = {0.38f, 0.58f, 0.85f};
    settings.horizonColor = {0.8f, 0.86f, 0.9f};
    settings.ambientColor = {0.42f, 0.45f, 0.5f};
    settings.fogColor = {0.74f, 0.8f, 0.86f};
    settings.fogStart = 60.0f;
    settings.fogEnd = 420.0f;

    engine::Entity& sun = scene.createEntity("Sun");
    sun.transform().setEulerAngles({-48.0f, 35.0f, 0.0f});
    auto& light = sun.addComponent<engine::Light>();
    light.color = {1.0f, 0.95f, 0.84f};
    light.intensity = 1.05f;

    // Stays at the origin, unturned and unscaled, because ground() reads heights in world
    // coordinates; moving the terrain would leave everything else floating or buried.
    place(scene, "terrain", {0, 0, 0}, 0.0f, "terrain")
        .getComponent<engine::MeshRenderer>()
        ->castShadows = false;
    place(scene, "lake", {0, 0, 0}, 0.0f, "water")
        .getComponent<engine::MeshRenderer>()
        ->castShadows = false;

    // A small base behind the figures.
    place(scene, "building", ground(-14, -22), 10.0f);
    place(scene, "building", ground(6, -30), -15.0f);
    place(scene, "tower", ground(18, -14), 0.0f);
    // Five walls in a line, from x -30 to -6 in steps of 6.
    for (int i = 0; i < 5; ++i)
        place(scene, "wall", ground(-30.0f + 6.0f * static_cast<float>(i), -38), 0.0f);
    place(scene, "bunker", ground(-24, -8), 40.0f);
    place(scene, "sandbags", ground(8, -6), -10.0f);
    place(scene, "tent", ground(-6, -14), 80.0f);
    place(scene, "checkpost", ground(12, -4), -30.0f);
    place(scene, "fence", ground(24, -2), 90.0f);
    for (int i = 0; i < 4; ++i)
        place(scene, "crate", ground(-9.0f + 1.1f * static_cast<float>(i), -9),
              5.0f * static_cast<float>(i));

    // Trees and rocks scattered by a fixed pattern so every run looks the same.
    for (int i = 0; i < 60; ++i) {
        // Each tree is turned about 137.5 degrees further than the last while the radius grows
        // from 30 to about 160, so neighbours in the count land far apart and the ring fills
        // without clumps.
        const float a = static_cast<float>(i) * 2.39996f;
        const float r = 30.0f + static_cast<float>(i) * 2.2f;
        const float x = std::cos(a) * r, z = std::sin(a) * r - 20.0f;
        // Leaves out trees that would stand in the lake or within a margin of 30 percent of its
        // radius around it.
        if (glm::distance(glm::vec2(x, z), TerrainShape::kLakeCentre) <
            TerrainShape::kLakeRadius * 1.3f)
            continue;
        // Every third tree is a broadleaf, the others are pines. Sizes cycle through seven steps
        // from 0.8 to 1.1.
        place(scene, i % 3 ? "tree_pine" : "tree_broadleaf", ground(x, z), a * 57.0f, "vertexColor",
              0.8f + 0.05f * static_cast<float>(i % 7));
    }
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 1.7f + 0.4f;
        const float r = 22.0f + static_cast<float>(i) * 4.0f;
        // The remainder by 3 is tested before the parity: 0 and 3 are boulders, 1 and 5 large, 2
        // and 4 small.
        place(scene,
              i % 3 == 0 ? "rock_boulder"
              : i % 2    ? "rock_large"
                         : "rock_small",
              ground(std::cos(a) * r, std::sin(a) * r - 10.0f), a * 40.0f, "rock");
    }
}

void buildFigures(engine::Scene& scene, GalleryShow& show) {
    struct Figure {
        const char* name;
        const char* look;
        const char* gun;
        SoldierPose::Pose pose;
        float x;
    };
    // Figures stand along one line, 1.5 apart. Fire and Death appear once each, because the loop
    // below hands those two to the show; with a second one, the last would replace the first.
    const Figure figures[] = {
        {"SoldierIdle", "enemy", "assault_rifle", SoldierPose::Pose::Idle, -4.5f},
        {"SoldierWalk", "enemy", "smg", SoldierPose::Pose::Walk, -3.0f},
        {"SoldierAim", "commando", "sniper_rifle", SoldierPose::Pose::Aim, -1.5f},
        {"SoldierFire", "enemy", "light_machine_gun", SoldierPose::Pose::Fire, 0.0f},
        {"SoldierDeath", "enemy", "carbine", SoldierPose::Pose::Death, 1.5f},
        {"Officer", "officer", "pistol", SoldierPose::Pose::Idle, 3.0f},
        {"Prisoner", "prisoner", "", SoldierPose::Pose::Captive, 4.5f},
        {"King", "king", "", SoldierPose::Pose::Idle, 6.0f},
    };
    for (const Figure& f : figures) {
        engine::Entity& e = art::spawnSoldier(scene, f.name, f.look, f.gun);
        e.transform().setPosition(ground(f.x, 0.0f));
        // The yaw fans the line out by 4 degrees per unit of x: 198 at -4.5, 180 in the middle,
        // 156 at 6. The captive keeps a yaw of 0.
        e.transform().setEulerAngles(
            {0, f.pose == SoldierPose::Pose::Captive ? 0.0f : 180.0f - f.x * 4.0f, 0});
        auto* pose = e.getComponent<SoldierPose>();
        pose->pose = f.pose;
        if (f.pose == SoldierPose::Pose::Fire) show.shooter = pose;
        if (f.pose == SoldierPose::Pose::Death) show.dying = pose;
    }
    place(scene, "monster", ground(-9.0f, -3.0f), 150.0f);

    engine::Entity& heli = art::spawnGunship(scene, "Gunship");
    heli.transform().setPosition(ground(10.0f, -22.0f) + glm::vec3(0, 9.0f, 0));
    heli.transform().setEulerAngles({4.0f, 210.0f, 6.0f});
    engine::Entity& wreck = art::spawnGunship(scene, "WreckedGunship");
    wreck.transform().setPosition(ground(-20.0f, -26.0f));
    art::wreckGunship(wreck);
    engine::Entity& smoke = scene.createEntity("WreckSmoke");
    smoke.transform().setPosition(ground(-20.0f, -26.0f) + glm::vec3(0, 1.0f, 0));
    smoke.transform().setEulerAngles({90.0f, 0, 0});
    auto& smokePs = smoke.addComponent<engine::ParticleSystem>();
    art::setUpSmoke(smokePs);
    // The smoke plays by itself, unlike the explosion and the sparks, which GalleryShow feeds with
    // emit().
    smokePs.playOnAwake = true;

    // Guns on a rack, props on the ground in front.
    const char* guns[] = {"pistol",        "smg",          "assault_rifle",     "carbine",
                          "bullpup_rifle", "battle_rifle", "marksman_rifle",    "sniper_rifle",
                          "heavy_sniper",  "shotgun",      "light_machine_gun", "rocket_launcher",
                          "knife"};
    // place() scales evenly, so the crate is stretched afterwards into a long, low rack for the
    // guns.
    place(scene, "crate", ground(-3.2f, 4.5f), 0.0f, "wood", 1.0f)
        .transform()
        .setLocalScale({7.5f, 0.5f, 0.8f});
    // The count must match the list above. The guns lie from x -6.6 to 0.12, 0.56 apart, raised to
    // rest on the rack.
    for (int i = 0; i < 13; ++i) {
        const std::string g = guns[i];
        auto& e = place(
            scene, g, ground(-6.6f + 0.56f * static_cast<float>(i), 4.5f) + glm::vec3(0, 0.54f, 0),
            90.0f, g == "knife" ? "vertexColor" : "gun_" + g, 0.9f);
        // Replaces the yaw given to place() with one that also rolls the gun by 90 degrees onto
        // its side.
        e.transform().setEulerAngles({0, 90.0f, 90.0f});
    }
    // Nine names, as the loop below expects, five to a row: index 6, the medkit, stands second in
    // the back row at x 9, z -4. Indices 2 to 4 are drawn three times as large, so the order of
    // the names matters.
    const char* props[] = {"oil_drum", "chest",  "crown", "compass",      "key",
                           "ammo_box", "medkit", "door",  "door_security"};
    // Props stand in a row off to the right; the small ones are shown larger.
    for (int i = 0; i < 9; ++i)
        place(scene, props[i],
              ground(7.5f + 1.5f * static_cast<float>(i % 5),
                     -2.0f - 2.0f * static_cast<float>(i / 5)),
              -20.0f, "vertexColor", i >= 2 && i <= 4 ? 3.0f : 1.0f);

    // Effects: an explosion burst, muzzle sparks, a tracer.
    engine::Entity& blast = scene.createEntity("Explosion");
    blast.transform().setPosition(ground(14.0f, -10.0f) + glm::vec3(0, 0.5f, 0));
    blast.transform().setEulerAngles({90.0f, 0, 0});
    show.blast = &blast.addComponent<engine::ParticleSystem>();
    art::setUpExplosion(*show.blast);
    engine::Entity& sparks = scene.createEntity("Sparks");
    // Set at the muzzle of the firing soldier, who stands at x 0 in the table above; if he moves,
    // this has to follow.
    sparks.transform().setPosition(ground(0.0f, 0.0f) + glm::vec3(0, 1.5f, 0.9f));
    show.sparks = &sparks.addComponent<engine::ParticleSystem>();
    art::setUpMuzzleSparks(*show.sparks);
    auto& line = scene.createEntity("Tracer").addComponent<engine::LineRenderer>();
    line.points = {ground(0.2f, 0.5f) + glm::vec3(0, 1.5f, 0),
                   ground(6.0f, -25.0f) + glm::vec3(0, 2.0f, 0)};
    line.startWidth = 0.05f;
    line.endWidth = 0.02f;
}

void buildHud(engine::Scene& scene, GalleryShow& show) {
    using namespace engine;
    Entity& canvas = ui::canvas(scene, "Canvas");
    ui::panel(canvas, "TitleBand", {0.5f, 1.0f}, {0, -66}, {1400, 110}, {0.0f, 0.0f, 0.0f, 0.35f});
    Entity& title = ui::text(canvas, "Title", "RIDGELINE STRIKE — ART GALLERY", {0.5f, 1.0f},
                             {0, -44}, {1100, 60}, 40, {1.0f, 0.95f, 0.8f, 1.0f});
    title.getComponent<Text>()->bold = true;
    ui::text(canvas, "Objective", "Kill 5 enemies and destroy the gunship", {0.5f, 1.0f}, {0, -92},
             {1000, 40}, 26);
    ui::panel(canvas, "Crosshair", {0.5f, 0.5f}, {0, 0}, {48, 48}, {1, 1, 1, 0.9f}, "crosshair");
    ui::panel(canvas, "HealthBack", {0.0f, 0.0f}, {190, 40}, {320, 26}, {0, 0, 0, 0.5f});
    // Lies exactly over HealthBack, so the dark panel shows through where the bar is not filled.
    Entity& health =
        ui::panel(canvas, "Health", {0.0f, 0.0f}, {190, 40}, {320, 26}, {0.85f, 0.2f, 0.2f, 1.0f});
    show.health = health.getComponent<Image>();
    // update() moves fillAmount, which only has an effect on an image marked as filled.
    show.health->filled = true;
    ui::text(canvas, "HealthText", "HEALTH", {0.0f, 0.0f}, {190, 72}, {320, 30}, 22);
    Entity& timer = ui::panel(canvas, "Timer", {1.0f, 1.0f}, {-70, -70}, {90, 90},
                              {1.0f, 0.8f, 0.2f, 0.9f}, "circle");
    show.timer = timer.getComponent<Image>();
    show.timer->filled = true;
    show.timer->fillMethod = FillMethod::Radial360;
    // A fixed sample text; the show turns the disc behind it but does not count this down.
    ui::text(canvas, "TimerText", "1:24", {1.0f, 1.0f}, {-70, -70}, {90, 90}, 28, {0, 0, 0, 1});
    // Laid out three to a row from the bottom right corner, going left and then up: index 4, the
    // crouch icon, sits at -170, 170.
    const char* icons[] = {"icon_fire", "icon_zoom",   "icon_reload",
                           "icon_jump", "icon_crouch", "icon_grenade"};
    for (int i = 0; i < 6; ++i)
        ui::panel(canvas, icons[i], {1.0f, 0.0f},
                  {-70.0f - 100.0f * static_cast<float>(i % 3),
                   70.0f + 100.0f * static_cast<float>(i / 3)},
                  {88, 88}, {1, 1, 1, 0.9f}, icons[i]);
    ui::panel(canvas, "SoundOn", {0.0f, 1.0f}, {60, -60}, {72, 72}, {1, 1, 1, 1}, "icon_sound_on");
    ui::panel(canvas, "SoundOff", {0.0f, 1.0f}, {140, -60}, {72, 72}, {1, 1, 1, 1},
              "icon_sound_off");
    ui::panel(canvas, "GunPicture", {0.0f, 1.0f}, {260, -60}, {160, 64}, {1, 1, 1, 1},
              "gun_sniper_rifle");
    // Neither button has a handler. This one is switched off to show the disabled look beside the
    // normal one.
    Entity& disabled = ui::button(canvas, "DisabledButton", "LOCKED", {0.5f, 0.0f}, {-130, 50},
                                  {220, 60}, nullptr);
    disabled.getComponent<Button>()->interactable = false;
    ui::button(canvas, "PlayButton", "PLAY", {0.5f, 0.0f}, {130, 50}, {220, 60}, nullptr,
               {0.72f, 0.42f, 0.12f, 1.0f});
    Entity& bar = ui::panel(canvas, "ScrollBar", {0.0f, 0.5f}, {30, 0}, {20, 300}, {0, 0, 0, 0.4f});
    show.scroll = &bar.addComponent<ScrollBar>();
    show.scroll->size = 0.25f;
    scene.createEntity("FPS").addComponent<CountGameFPS>();
}
}  // namespace

void buildArtGalleryScene(engine::Scene& scene) {
    engine::Entity& cam = scene.createEntity("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(ground(0.5f, 9.5f) + glm::vec3(0, 2.2f, 0));
    cam.transform().setEulerAngles({-8.0f, 0.0f, 0.0f});
    auto& camera = cam.addComponent<engine::Camera>();
    // Lies beyond the fog's end at 420, so distant things fade out before they are cut off.
    camera.farClipPlane = 600.0f;
    cam.addComponent<GalleryCamera>();

    // Must exist before buildFigures and buildHud, which store their animated parts in it.
    auto& show = scene.createEntity("GalleryShow").addComponent<GalleryShow>();
    buildWorld(scene);
    buildFigures(scene, show);
    buildHud(scene, show);

    auto& ambience = scene.createEntity("Ambience").addComponent<engine::AudioSource>();
    ambience.clip = scene.engine().audio().clip("forest_ambience");
    ambience.loop = true;
    ambience.volume = 0.6f;
    ambience.playOnAwake = true;
}

}  // namespace game
