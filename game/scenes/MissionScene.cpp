/*
 * Builds the mission scene from the loaded level content and the gun catalogue, or an error screen
 * if either failed to load. GamePlay is the hub: the player, level containers, environment objects
 * and HUD helpers are handed to it as pointers while the scene is put together. The shared game
 * state picks the mode and level, which decide the lighting and which level gets its content. The
 * order matters: the player comes before the campaigns, whose level content is built with it, and
 * the touch controls come after the HUD they attach to.
 */
#include "game/scenes/MissionScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiFactory.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GunCatalogue.h"
#include "game/core/SharedGameState.h"
#include "game/mission/GamePlay.h"
#include "game/mission/KitMissionPlayer.h"
#include "game/mission/MissionContent.h"
#include "game/mission/MissionSounds.h"
#include "game/scenes/MissionSceneParts.h"
#include "game/touch/MissionTouchControls.h"
#include "game/weapons/NightScope.h"
#include "kit/FPSPlayer.h"

namespace game {

namespace {

using engine::Entity;
using G = GameConstantsLocal;

// Owns the mission's link to the kit for as long as the scene lives.
class MissionKitLink : public engine::Component {
  public:
    // GamePlay holds a plain pointer to this object, so it must not be reset while the mission
    // runs.
    std::unique_ptr<KitMissionPlayer> link;
};

// Takes the place of the mission: the caller returns straight after it, so the scene has no
// GamePlay, world or player, just this message.
void showContentError(engine::Scene& scene, const std::string& error) {
    scene.engine().log().error(error);
    Entity& canvas = engine::ui::canvas(scene, "UiCanvas");
    engine::ui::fullPanel(canvas, "BackGround", {0.08f, 0.05f, 0.05f, 1.0f});
    engine::ui::text(canvas, "contentError", "The mission cannot start:\n" + error, {0.5f, 0.55f},
                     {0, 0}, {1100, 300}, 28, {1.0f, 0.6f, 0.5f, 1.0f});
}

// The main target a level holds back (`level19Check`) is the one of the level being played.
void holdBackMainTarget(GamePlay& gp, const missionScene::LevelGroup& g, int level, G::Mode mode) {
    const GameConstantsLocal& state = missionState(gp);
    // The mode is compared as well as the number because each campaign numbers its own levels:
    // level 5 by day and level 5 of the rescue campaign are different levels.
    if (g.lateTarget && level == state.LevelNo && mode == state.SelectedMode)
        gp.enableObjectLevel19 = g.lateTarget;
}

// Only the level being played gets its content; every other level keeps its place in the
// container as an empty, inactive group, so the containers keep their shape (child
// LevelNo - 1) while a mission holds one level's entities instead of every campaign's.
missionScene::LevelGroup levelGroup(engine::Scene& scene, GamePlay& gp, Entity& groups,
                                    const LevelLayout& level, const std::string& name, G::Mode mode,
                                    bool night) {
    const GameConstantsLocal& state = missionState(gp);
    if (mode == state.SelectedMode && level.level == state.LevelNo)
        return missionScene::buildLevelGroup(scene, groups, level, name, *gp.player, night);
    // Only the group is filled in here, so callers test the objective and the late target before
    // using them.
    missionScene::LevelGroup empty;
    empty.group = &scene.createEntity(name, &groups);
    empty.group->setActive(false);
    return empty;
}

// Start points and groups are added in the order of the layouts, one of each per level, so child i
// of both holders belongs to the same level. The layouts therefore have to be listed by level
// number from 1, without gaps.
void buildCampaign(engine::Scene& scene, GamePlay& gp, const CampaignLayouts& layouts,
                   Entity& starts, Entity& groups, const char* prefix, G::Mode mode, bool night) {
    const bool day = mode == G::Mode::Day;
    for (const LevelLayout& level : layouts.levels) {
        missionScene::buildStartPoint(scene, starts, level);
        missionScene::LevelGroup g =
            levelGroup(scene, gp, groups, level, std::string(prefix) + std::to_string(level.level),
                       mode, night);
        holdBackMainTarget(gp, g, level.level, mode);
        // Only the level being played is built, so an objective here is that level's.
        if (day && g.objective) gp.specialObjective = g.objective;
    }
}

// The night campaign's start points and content groups are lists, entry LevelNo - 1; they
// hang under holders of their own so the scene stays tidy.
void buildNightCampaign(engine::Scene& scene, GamePlay& gp, const CampaignLayouts& layouts,
                        bool night) {
    Entity& starts = scene.createEntity("positionManagerNightMode");
    Entity& groups = scene.createEntity("levelManagerNightMode");
    for (const LevelLayout& level : layouts.levels) {
        missionScene::buildStartPoint(scene, starts, level);
        missionScene::LevelGroup g =
            levelGroup(scene, gp, groups, level, "NightLevel" + std::to_string(level.level),
                       G::Mode::Night, night);
        holdBackMainTarget(gp, g, level.level, G::Mode::Night);
        // The start point just built is the last child of its holder. This holds as long as
        // buildStartPoint adds one child directly under it.
        gp.positionManagerNightMode.push_back(starts.child(starts.childCount() - 1));
        // Empty groups go into the list too. Leaving them out would shift the entries, and level 3
        // would no longer be found at entry 2.
        gp.levelManagerNightMode.push_back(g.group);
    }
}

void buildEnvironmentObjects(engine::Scene& scene, GamePlay& gp) {
    auto& art = art::ArtLibrary::of(scene.engine());
    // Makes a vertex-coloured prop from a mesh name. The position passes through worldPoint first,
    // so the numbers below are layout coordinates and not final world positions.
    auto placed = [&](const char* name, const char* mesh, glm::vec3 at) -> Entity& {
        Entity& e = scene.createEntity(name);
        e.transform().setPosition(missionScene::worldPoint(at));
        auto& r = e.addComponent<engine::MeshRenderer>();
        r.mesh = art.mesh(mesh);
        r.material = art.material("vertexColor");
        return e;
    };
    gp.envDoor = &placed("envDoor", "door", {-14.0f, 0.0f, -12.0f});
    gp.disableObjectLevel12 = &placed("disableObjectLevel12", "tent", {18.0f, 0.0f, 8.0f});
    gp.enableObjectLevel20 = &placed("enableObjectLevel20", "tower", {0.0f, 0.0f, -70.0f});
    // Starts hidden, unlike the door and the tent, which are left active.
    gp.enableObjectLevel20->setActive(false);
}

// The replacement gunships a helicopter level may call in: that level's spares.
void addReplacementGunships(GamePlay& gp, const CampaignLayouts& airstrike,
                            const GameConstantsLocal& state) {
    const LevelLayout* level = airstrike.level(state.LevelNo);
    // Without the mode check, playing day level 3 would bring in the spares of airstrike level 3,
    // since the lookup goes by number alone. A number with no airstrike layout gives null and adds
    // nothing.
    if (!level || state.SelectedMode != GameConstantsLocal::Mode::Airstrike) return;
    for (size_t i = 0; i < level->spares.size(); ++i)
        gp.helicopters.push_back(missionScene::gunshipTemplate(
            level->spares[i], "SpareGunship" + std::to_string(i + 1)));
}

}  // namespace

void buildMissionScene(engine::Scene& scene) {
    missionSounds::addTo(scene.engine().audio());
    const MissionContent::Loaded& content = MissionContent::of(scene.engine());
    // Both checks come before any entity is made, and the content and catalogue pointers are used
    // only once they have passed.
    if (!content.ok()) return showContentError(scene, content.error);
    const GunCatalogue::Loaded& catalogue = GunCatalogue::of(scene.engine());
    if (!catalogue.ok()) return showContentError(scene, catalogue.error);
    const MissionContent& c = *content.content;
    const GameConstantsLocal& state = missionState(scene.engine());

    auto& look = scene.createEntity("RenderSettings").addComponent<engine::RenderSettings>();
    // Both night modes count as night. The flag goes on to the world, the level content and the
    // night scope; by day the settings below keep their defaults.
    look.night = state.SelectedMode == GameConstantsLocal::Mode::Night ||
                 state.SelectedMode == GameConstantsLocal::Mode::CommandoNight;
    if (look.night) {
        look.skyColor = {0.04f, 0.05f, 0.09f};
        look.horizonColor = {0.08f, 0.1f, 0.14f};
        look.ambientColor = {0.12f, 0.14f, 0.2f};
        look.fogColor = {0.05f, 0.06f, 0.09f};
        look.fogEnd = 220.0f;
        look.brightnessFloor = 0.22f;
        look.rimColor = {0.1f, 0.13f, 0.2f};
    }
    missionScene::buildWorld(scene, look.night);

    Entity& holder = scene.createEntity("GamePlay");
    auto& gp = holder.addComponent<GamePlay>();
    kit::FPSPlayer& player = missionScene::buildPlayer(scene, gp, catalogue.catalogue->guns());
    auto& link = holder.addComponent<MissionKitLink>();
    // The link needs the finished player, and GamePlay borrows the pointer while the component on
    // the same entity owns it.
    link.link = std::make_unique<KitMissionPlayer>(scene.engine(), player);
    gp.fpsPlayer = link.link.get();
    // Points into the loaded content without copying it, so that content has to stay in memory as
    // long as GamePlay uses the table.
    gp.levelTable = &c.table;
    if (look.night) {
        // The scope gets the scene's own render settings by pointer, not a copy, along with the
        // player's weapons.
        auto& scope = holder.addComponent<NightScope>();
        scope.weapons = player.PlayerWeaponsComponent;
        scope.look = &look;
    }

    // Each of these three campaigns has one holder for start points and one for level groups. The
    // night campaign makes its own holders and fills lists instead.
    gp.positionManager = &scene.createEntity("positionManager");
    gp.levelManager = &scene.createEntity("levelManager");
    gp.positionManagerChiefRescueMode = &scene.createEntity("positionManagerChiefRescueMode");
    gp.levelManagerChiefRescueMode = &scene.createEntity("levelManagerChiefRescueMode");
    gp.positionManagerAirstrikeMode = &scene.createEntity("positionManagerAirstrikeMode");
    gp.levelManagerAirstrikeMode = &scene.createEntity("levelManagerAirstrikeMode");
    buildCampaign(scene, gp, c.day, *gp.positionManager, *gp.levelManager, "DayLevel", G::Mode::Day,
                  look.night);
    // Commando Night plays the rescue layouts: their main target is the rescue one.
    const G::Mode rescue = state.SelectedMode == G::Mode::CommandoNight ? G::Mode::CommandoNight
                                                                        : G::Mode::ChiefRescue;
    // The mode passed in must equal the selected one for a level to get content. In Commando
    // Night, passing ChiefRescue here would leave every rescue group empty.
    buildCampaign(scene, gp, c.chiefRescue, *gp.positionManagerChiefRescueMode,
                  *gp.levelManagerChiefRescueMode, "RescueLevel", rescue, look.night);
    buildCampaign(scene, gp, c.airstrike, *gp.positionManagerAirstrikeMode,
                  *gp.levelManagerAirstrikeMode, "AirstrikeLevel", G::Mode::Airstrike, look.night);
    buildNightCampaign(scene, gp, c.night, look.night);
    addReplacementGunships(gp, c.airstrike, state);
    buildEnvironmentObjects(scene, gp);

    gp.hud.indicatorHelperRoot = &scene.createEntity("indicatorHelperRoot");
    gp.hud.indicatorHelper = &scene.createEntity("indicatorHelper", gp.hud.indicatorHelperRoot);

    std::vector<std::string> titles;
    for (const GunRecord& g : catalogue.catalogue->guns()) titles.push_back(g.title);
    // The titles are in catalogue order, the same order in which the player received the guns. The
    // HUD has to exist before the lookup below, which finds it by path and skips the touch
    // controls if it is not there.
    buildMissionHud(scene, gp, titles, &player);
    // The touch controls ride on the HUD: drawn under the panels, hidden with the HUD.
    if (engine::Entity* hud = scene.find("UiCanvas/HUD"))
        MissionTouchControls::build(*hud->parent(), *hud, player);
}

}  // namespace game
