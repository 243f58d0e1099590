#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameSounds.h"
#include "game/core/SharedGameState.h"
#include "game/enemies/NPCAttack.h"
#include "game/mission/GamePlay.h"
#include "game/report/MissionFlagsReport.h"
#include "game/report/ReportSink.h"
#include "game/scenes/MissionScene.h"
#include "kit/AI.h"
#include "kit/CameraControl.h"
#include "kit/CharacterDamage.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"

namespace game {
namespace {

using Mode = GameConstantsLocal::Mode;

struct RealLevel {
    const char* name;
    Mode mode;
    int level;
    int enemies, victims, helicopters;
    bool securityBreaching;
};
void PrintTo(const RealLevel& c, std::ostream* os) {
    *os << c.name;
}

// The real mission scene, set up for one level of one mode.
class MissionScene : public ::testing::TestWithParam<RealLevel> {
  protected:
    engine::Engine engine;
    GameConstantsLocal& state = missionState(engine);
};

TEST_P(MissionScene, SetsTheLevelUpFromItsContent) {
    const RealLevel& c = GetParam();
    addGameSounds(engine.audio());
    state.SelectedMode = c.mode;
    state.LevelNo = c.level;
    engine.scenes().add("Mission", 5, buildMissionScene);
    ASSERT_TRUE(engine.loadSceneNow("Mission"));
    engine.frame(1.0f / 60);
    GamePlay* gp = GamePlay::find(engine);
    ASSERT_NE(gp, nullptr) << engine.log().lines().back();
    EXPECT_EQ(state.enemiesToBeKilled, c.enemies);
    EXPECT_EQ(state.victomToBeKilled, c.victims);
    EXPECT_EQ(state.helicoptersToBeDestroyed, c.helicopters);
    EXPECT_EQ(state.SecurityBreaching, c.securityBreaching);
    // The player stands at the level's start point, frozen on the objective panel.
    kit::FPSPlayer* player = kit::FPSPlayer::find(engine);
    ASSERT_NE(player, nullptr);
    const size_t index = static_cast<size_t>(c.level - 1);
    engine::Entity* starts = c.mode == Mode::Day         ? gp->positionManager
                             : c.mode == Mode::Airstrike ? gp->positionManagerAirstrikeMode
                                                         : gp->positionManagerChiefRescueMode;
    const glm::vec3 start = c.mode == Mode::Night
                                ? gp->positionManagerNightMode.at(index)->transform().position()
                                : starts->child(index)->transform().position();
    EXPECT_LT(glm::distance(player->transform().position(), start), 0.5f);
    EXPECT_TRUE(player->paused);
    EXPECT_TRUE(gp->objectivePanel->activeSelf());
    // What the level's objective puts on screen stays beneath the HUD's cards and panels.
    if (engine::Entity* objectiveCanvas = engine.find("SecurityCanvas")) {
        const auto* hud = gp->objectivePanel->getComponentInParent<engine::Canvas>();
        ASSERT_NE(hud, nullptr);
        EXPECT_LT(objectiveCanvas->getComponent<engine::Canvas>()->sortingOrder, hud->sortingOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MissionScene,
    ::testing::Values(RealLevel{"Day1", Mode::Day, 1, 2, 0, 0, false},
                      RealLevel{"Day7Monster", Mode::Day, 7, 5, 0, 0, true},
                      RealLevel{"Rescue3MainTarget", Mode::ChiefRescue, 3, 6, 1, 0, false},
                      RealLevel{"Rescue11SecurityRoom", Mode::ChiefRescue, 11, 6, 0, 0, true},
                      RealLevel{"CommandoNight11", Mode::CommandoNight, 11, 6, 0, 0, false},
                      RealLevel{"Airstrike6", Mode::Airstrike, 6, 4, 0, 3, false},
                      RealLevel{"Airstrike20", Mode::Airstrike, 20, 18, 0, 5, false},
                      RealLevel{"Night1", Mode::Night, 1, 5, 0, 0, false},
                      RealLevel{"Night6MainTarget", Mode::Night, 6, 6, 1, 0, false},
                      RealLevel{"Night22SecurityRoom", Mode::Night, 22, 8, 0, 0, true},
                      // The held-back target is not counted; the row's fixed 1 stands for him.
                      RealLevel{"Night37LateTarget", Mode::Night, 37, 10, 1, 0, false},
                      RealLevel{"Night40", Mode::Night, 40, 18, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The real scene of one level, running (objective confirmed).
class RunningMission : public ::testing::Test {
  protected:
    engine::Engine engine;
    GamePlay* gp = nullptr;
    kit::FPSPlayer* player = nullptr;

    void start(Mode mode, int level) {
        addGameSounds(engine.audio());
        missionState(engine).SelectedMode = mode;
        missionState(engine).LevelNo = level;
        engine.scenes().add("Mission", 5, buildMissionScene);
        ASSERT_TRUE(engine.loadSceneNow("Mission"));
        engine.frame(1.0f / 60);
        gp = GamePlay::find(engine);
        player = kit::FPSPlayer::find(engine);
        ASSERT_TRUE(gp && player);
        gp->OnClickObjectivePanelOk();
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }
    std::vector<kit::CharacterDamage*> living(bool victims) {
        std::vector<kit::CharacterDamage*> out;
        for (kit::CharacterDamage* c : engine.findObjectsOfType<kit::CharacterDamage>())
            if (!c->dead() && c->victom == victims) out.push_back(c);
        return out;
    }
    // A guard steps up to the player and fires at his chest from two metres.
    float shotFromCloseBy(kit::CharacterDamage& guard) {
        const float before = player->hitPoints;
        const glm::vec3 at = player->transform().position();
        guard.transform().setPosition(at + glm::vec3(0.0f, 0.0f, -2.0f));
        auto* brain = guard.entity().getComponent<kit::AI>();
        auto* gun = guard.entity().getComponent<NPCAttack>();
        EXPECT_TRUE(brain && gun);
        if (!brain || !gun) return 0.0f;
        brain->setEnabled(false);
        brain->target = &player->transform();
        brain->lastVisibleTargetPosition = at + glm::vec3(0.0f, 1.0f, 0.0f);
        frames(1);  // the physics world sees where he stands
        for (int i = 0; i < 5; ++i) gun->FireOneShot();
        return before - player->hitPoints;
    }
};

// Commando Night 8 is won by killing its main target first; the guards still standing must
// not kill the player through the victory sequence and turn the paid win into a loss.
TEST_F(RunningMission, AWonMissionIsNotLostToTheGuardsStillStanding) {
    start(Mode::CommandoNight, 8);
    const auto victims = living(true);
    const auto guards = living(false);
    ASSERT_EQ(victims.size(), 1u);
    ASSERT_GE(guards.size(), 2u);
    EXPECT_GT(shotFromCloseBy(*guards[0]), 0.0f) << "before the win, a shot from close by hurts";

    victims[0]->ApplyDamage(1000.0f, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f), nullptr, true,
                            false, nullptr, 0.0f);
    frames(2);
    ASSERT_TRUE(gp->isEnd) << "the victory sequence has started";
    EXPECT_FLOAT_EQ(shotFromCloseBy(*guards[1]), 0.0f);
    player->hitPoints = 1.0f;  // one more hit would kill him
    EXPECT_FLOAT_EQ(shotFromCloseBy(*guards[1]), 0.0f);
    frames(8 * 60);
    EXPECT_TRUE(gp->levelClearedPanel->activeSelf());
    EXPECT_FALSE(gp->levelFailedPanel->activeSelf());
    EXPECT_FALSE(player->dead());
}

// The victory sequence circles the player in third person: his own figure stands where he
// stands and the camera looks at it. The first-person view never shows it.
TEST_F(RunningMission, TheVictoryCircleShowsThePlayersFigure) {
    start(Mode::CommandoNight, 8);
    EXPECT_EQ(engine.find("PlayerFigure"), nullptr) << "hidden in first person";
    for (kit::CharacterDamage* victim : living(true))
        victim->ApplyDamage(1000.0f, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f), nullptr, true,
                            false, nullptr, 0.0f);
    frames(3 * 60);  // past the switch to third person
    ASSERT_TRUE(gp->isEnd);
    engine::Entity* figure = engine.find("PlayerFigure");
    ASSERT_NE(figure, nullptr) << "shown in third person";
    const glm::vec3 feet = figure->transform().position();
    EXPECT_LT(glm::distance(feet, player->transform().position()), 0.01f);
    const engine::Transform& view = player->CameraControlComponent->transform();
    const glm::vec3 toFigure = glm::normalize(feet + glm::vec3(0.0f, 1.0f, 0.0f) - view.position());
    EXPECT_GT(glm::dot(view.forward(), toFigure), 0.95f) << "the camera looks at him";
}

// Each gun in hand fires from where its model's barrel ends: its flash stands ahead of the
// muzzle and covers no part of the gun (a flash set halfway along the barrel showed as a
// block over the weapon).
TEST_F(RunningMission, EveryGunFlashesAtTheEndOfItsBarrel) {
    start(Mode::Day, 1);
    auto* weapons = engine.findObjectOfType<kit::PlayerWeapons>();
    ASSERT_TRUE(weapons);
    int guns = 0;
    for (engine::Entity* e : weapons->weaponOrder) {
        auto* w = e ? e->getComponent<kit::WeaponBehavior>() : nullptr;
        if (!w || w->meleeActive || !w->muzzle || !w->muzzleFlash) continue;
        SCOPED_TRACE(w->entity().name());
        ++guns;
        auto* model = w->entity().getComponent<engine::MeshRenderer>();
        auto* flash = w->muzzleFlash->getComponent<engine::MeshRenderer>();
        ASSERT_TRUE(model && model->mesh && flash && flash->mesh);
        ASSERT_EQ(w->muzzle->transform().parent(), &w->entity().transform());
        const glm::vec3 muzzle = w->muzzle->transform().localPosition();
        EXPECT_NEAR(muzzle.z, model->mesh->boundsMin.z, 0.005f) << "at the front of the model";
        EXPECT_LE(muzzle.z + flash->mesh->boundsMax.z, model->mesh->boundsMin.z + 0.005f)
            << "the flash reaches back over the gun";
    }
    EXPECT_GE(guns, 10) << "every gun of the catalogue is carried";
}

// A wounded guard's bar shows its red fill in front of its dark back, as the player sees it.
TEST_F(RunningMission, AWoundedGuardsBarShowsItsFillInFrontOfItsBack) {
    start(Mode::Day, 1);
    const auto guards = living(false);
    ASSERT_FALSE(guards.empty());
    kit::CharacterDamage& guard = *guards[0];
    guard.ApplyDamage(guard.hitPoints * 0.4f, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f),
                      nullptr, false, false, nullptr, 0.0f);
    frames(2);
    ASSERT_FALSE(guard.dead());
    engine::Transform* fill = guard.transform().find("Health/enemyHealthObject/enemyHealthBar");
    engine::Transform* back = guard.transform().find("Health/enemyHealthObject/back");
    engine::Camera* camera = engine::Camera::main(engine);
    ASSERT_TRUE(fill && back && camera);
    ASSERT_TRUE(fill->entity().activeInHierarchy()) << "shown from the first hit";
    const glm::vec3 eye = camera->transform().position();
    EXPECT_LT(glm::distance(eye, fill->position()), glm::distance(eye, back->position()));
}

// The held-back main target of Night 37 shows only after 8 kills; his death then wins.
TEST_F(RunningMission, Night37sMainTargetComesOutAfterEightKills) {
    start(Mode::Night, 37);
    ASSERT_NE(gp->enableObjectLevel19, nullptr);
    EXPECT_FALSE(gp->enableObjectLevel19->activeSelf());
    auto guards = living(false);
    ASSERT_EQ(guards.size(), 10u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(gp->enableObjectLevel19->activeSelf()) << "after " << i << " kills";
        guards[static_cast<size_t>(i)]->ApplyDamage(1000.0f, glm::vec3(0.0f, 0.0f, -1.0f),
                                                    glm::vec3(0.0f), nullptr, true, false, nullptr,
                                                    0.0f);
        frames(2);
    }
    EXPECT_TRUE(gp->enableObjectLevel19->activeSelf());
    const auto targets = living(true);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_FALSE(gp->isEnd);
    targets[0]->ApplyDamage(1000.0f, glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f), nullptr, true,
                            false, nullptr, 0.0f);
    frames(8 * 60);
    EXPECT_TRUE(gp->levelClearedPanel->activeSelf());
}

// The report's text fields; the others are not looked at here.
struct TextFields : ReportSink {
    std::map<std::string, std::string> values;
    void set(const std::string&, std::int64_t) override {}
    void set(const std::string&, double) override {}
    void set(const std::string&, bool) override {}
    void set(const std::string& key, const std::string& value) override { values[key] = value; }
    void set(const std::string&, const std::vector<ReportRow>&) override {}
};

// The number keys and the wheel switch guns in the kit alone, leaving the mission's own
// choice as it was; the report names what the player really holds.
TEST_F(RunningMission, TheReportNamesTheGunActuallyInHand) {
    start(Mode::Day, 1);
    ASSERT_GE(gp->gunsName.size(), 2u);
    kit::PlayerWeapons& weapons = *player->PlayerWeaponsComponent;
    auto gunInHand = [&] {
        TextFields report;
        writeMissionFlagsReport(engine, report);
        const auto it = report.values.find("gunInHand");
        return it == report.values.end() ? std::string("<none>") : it->second;
    };
    const int chosen = gp->selectedWeaponIndex;
    EXPECT_EQ(gunInHand(), gp->gunsName.at(static_cast<size_t>(chosen)));

    const int other = chosen == 1 ? 0 : 1;
    weapons.SelectWeapon(other + 2);
    frames(60);
    EXPECT_EQ(gunInHand(), gp->gunsName.at(static_cast<size_t>(other)));
    EXPECT_EQ(gp->selectedWeaponIndex, chosen);

    weapons.SelectWeapon(1);  // the knife
    frames(60);
    EXPECT_EQ(gunInHand(), "<none>");
}

}  // namespace
}  // namespace game
