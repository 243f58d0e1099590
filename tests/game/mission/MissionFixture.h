#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"
#include "game/mission/LevelContentLoader.h"
#include "game/mission/MissionContent.h"
#include "game/mission/MissionKit.h"
#include "game/scenes/MissionScene.h"

namespace game::testing {

// The kit as the mission sees it, with every call recorded.
class FakeMissionKit : public MissionKit {
  public:
    float hp = 100.0f;
    bool paused = false;
    // Null until the fixture's build points it at the scene's camera component; the kit does not
    // own it.
    engine::Camera* camera = nullptr;
    // Last flag set for each weapon entry. A missing key means the setter was not called for that
    // entry, which differs from a stored false.
    std::map<int, bool> silent;
    // Entries in call order with repeats kept, so a test can check how often and in what sequence
    // weapons were chosen.
    std::vector<int> selected;
    // Independent of selectWeapon: choosing an entry leaves this name as it is, so a test that
    // needs another name sets it directly.
    std::string weaponName = "Gun";
    int controlsStopped = 0;
    int cameraCircled = 0;
    CharacterCount characters{0, 5};

    float hitPoints() const override { return hp; }
    void setHitPoints(float v) override { hp = v; }
    void setPaused(bool p) override { paused = p; }
    bool isPaused() const override { return paused; }
    engine::Camera* playerCamera() const override { return camera; }
    void setSilentShots(int entry, bool s) override { silent[entry] = s; }
    void selectWeapon(int entry) override { selected.push_back(entry); }
    std::string currentWeaponObjectName() const override { return weaponName; }
    // The latest selection counts as the weapon in hand; -1 means nothing has been selected yet.
    int currentWeaponEntry() const override { return selected.empty() ? -1 : selected.back(); }
    void stopPlayerControls() override { ++controlsStopped; }
    void circleThirdPersonCamera() override { ++cameraCircled; }
    CharacterCount countActiveCharacters() const override { return characters; }
};

// A mission scene in miniature: the real controller and HUD, the real level tables, a fake
// kit, and empty containers with one content group per level (child 1 of each Airstrike
// group stands for its helicopter wave).
class MissionTest : public ::testing::Test {
  protected:
    using Mode = GameConstantsLocal::Mode;

    // Must stay ahead of the two references below, which are bound from it while the members are
    // constructed in declaration order.
    engine::Engine engine;
    // This world's shared game state, as a new game starts with it.
    SharedGameState& shared = sharedState(engine);
    GameConstantsLocal& state = shared.mission;
    FakeMissionKit kit;
    // Set by build and owned by the scene's entity, not by the fixture.
    GamePlay* gp = nullptr;
    std::vector<std::string> guns{"Warden", "Kestrel", "Viper"};
    // The controller keeps a pointer to the table held here, so it has to stay in place while the
    // mission runs.
    std::optional<LevelTable> levelTable;

    void SetUp() override {}

    // Builds and starts the mission of `mode` and `level`.
    void start(Mode mode, int level) {
        // Written before the scene loads, so the controller's first frame already sees the chosen
        // mission.
        state.SelectedMode = mode;
        state.LevelNo = level;
        std::string error;
        levelTable = loadLevelTable(MissionContent::standardDir() / "levelTable.json", error);
        // A failed assertion leaves only start, not the calling test, which then carries on with
        // gp still null.
        ASSERT_TRUE(levelTable) << error;
        // The table is dereferenced when the builder runs, not here; the assertion above
        // guarantees it holds a value by then.
        engine.scenes().add("Mission", 5,
                            [this](engine::Scene& scene) { build(scene, *levelTable); });
        ASSERT_TRUE(engine.loadSceneNow("Mission"));
        engine.frame(1.0f / 60);
    }

    void build(engine::Scene& scene, const LevelTable& table) {
        engine::Entity& holder = scene.createEntity("GamePlay");
        engine::Entity& camEntity = scene.createEntity("PlayerCamera");
        kit.camera = &camEntity.addComponent<engine::Camera>();
        kit.camera->farClipPlane = 800.0f;
        gp = &holder.addComponent<GamePlay>();
        gp->fpsPlayer = &kit;
        gp->levelTable = &table;
        gp->gunsName = guns;
        gp->player = &scene.createEntity("Player");
        gp->positionManager = &containers(scene, "positionManager", 15, false);
        gp->levelManager = &containers(scene, "levelManager", 15, true);
        gp->positionManagerChiefRescueMode = &containers(scene, "positionCR", 15, false);
        gp->levelManagerChiefRescueMode = &containers(scene, "levelCR", 15, true);
        gp->positionManagerAirstrikeMode = &containers(scene, "positionAir", 20, false);
        gp->levelManagerAirstrikeMode = &containers(scene, "levelAir", 20, true);
        engine::Entity& nightStarts = containers(scene, "positionNight", 40, false);
        engine::Entity& nightGroups = containers(scene, "levelNight", 40, true);
        // Night mode takes lists of entities instead of a holder, so the children are copied over
        // in order: index 0 is level 1, index 39 is level 40.
        for (size_t i = 0; i < 40; ++i) {
            gp->positionManagerNightMode.push_back(nightStarts.child(i));
            gp->levelManagerNightMode.push_back(nightGroups.child(i));
        }
        gp->specialObjective = &scene.createEntity("specialObjective");
        // Starts hidden, so a test that finds it active knows the mission switched it on.
        gp->specialObjective->setActive(false);
        gp->enableObjectLevel19 = &scene.createEntity("lateTarget");
        gp->enableObjectLevel19->setActive(false);
        gp->envDoor = &scene.createEntity("envDoor");
        buildMissionHud(scene, *gp, guns);
    }

    static engine::Entity& containers(engine::Scene& scene, const std::string& name, int levels,
                                      bool groups) {
        engine::Entity& holder = scene.createEntity(name);
        for (int i = 0; i < levels; ++i) {
            engine::Entity& c = scene.createEntity(name + std::to_string(i + 1), &holder);
            // Gives each level its own spot, so a position identifies the level: level 7 is child
            // 6 and lies at (6, 0, -6).
            c.transform().setPosition({static_cast<float>(i), 0.0f, -static_cast<float>(i)});
            if (!groups) continue;
            // Groups begin inactive, so an active one was opened by the mission.
            c.setActive(false);
            // Created before the wave so that it takes child index 0 and the wave index 1. The
            // wave is inactive itself, so opening its group does not show it.
            scene.createEntity("environment", &c);
            scene.createEntity("helicopterWave", &c).setActive(false);
        }
        return holder;
    }

    void confirmObjective() {
        gp->OnClickObjectivePanelOk();
        engine.frame(1.0f / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    // Adding a half rounds to the nearest frame instead of cutting off: 2.51 s is 150.6 frames and
    // runs 151.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A null entity counts as not shown, and an active entity under an inactive parent does too.
    bool shown(engine::Entity* e) const { return e && e->activeInHierarchy(); }
    std::string textOf(const char* name) const {
        engine::Entity* e = engine.find(name);
        auto* t = e ? e->getComponent<engine::Text>() : nullptr;
        // A missing entity or text component yields a marker with its name, so a failed comparison
        // says what was absent.
        return t ? t->text : "<missing " + std::string(name) + ">";
    }
    int stored(std::string_view key) { return engine.store().getInt(key); }
};

}  // namespace game::testing
