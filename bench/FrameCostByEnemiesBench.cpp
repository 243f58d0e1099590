#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "bench/HeadlessRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/mission/GamePlay.h"
#include "game/mission/MissionContent.h"
#include "game/scenes/MissionSceneParts.h"
#include "kit/AI.h"
#include "kit/FPSPlayer.h"

namespace {

namespace fs = std::filesystem;

// Logic and physics of one frame of the largest mission with a chosen crowd of soldiers. The
// mission is the binary's own (store, sounds, ads, the idle bot that only confirms the
// objective); the level's soldiers are stood down and the crowd is built by the mission's own
// soldier builder from the level's own placements, so each man carries the brain, rifle, hit
// zones and health bar a real one does. The figure to watch: the cost follows the soldiers that
// fight, not the soldiers that exist.
enum class Presence {
    Fighting,    // round the player, alerted: they hunt, aim and fire
    FarAndIdle,  // in the scene and enabled, but far beyond sight and hearing
    Inactive,    // built, then switched off as a level's held-back content is
};

// Who is there: soldiers in each presence, built in this order.
struct Crowd {
    int fighting = 0;
    int farAndIdle = 0;
    int inactive = 0;
};

constexpr int kLevel = 20;
constexpr float kFightRing = 12.0f;   // metres: well inside sight, hearing and rifle range
constexpr float kFarRing = 150.0f;    // metres: beyond every soldier's sight and hearing
constexpr int kSettleFrames = 60;     // the crowd starts, notices the player and closes in
constexpr int kMeasuredFrames = 600;  // ten seconds of the fight

// The binary's own Airstrike 20 with the bot that only confirms the objective.
app::AppOptions idleMission(const fs::path& dataDir) {
    app::AppOptions o = bench::headlessMission("airstrike", kLevel, dataDir);
    o.autoplayIdle = true;
    return o;
}

// Frames until the bot has confirmed the objective and the clock runs.
bool playUntilTheFightStarts(app::GameApp& game) {
    for (int i = 0; i < 60 * 30; ++i) {
        game.step();
        const game::GamePlay* gp = game::GamePlay::find(game.engine());
        if (gp && !gp->isEnd && game.engine().time().timeScale > 0.0f) return true;
    }
    return false;
}

void standDownTheLevelsSoldiers(engine::Entity& enemies) {
    for (size_t i = 0; i < enemies.childCount(); ++i) {
        engine::Entity* e = enemies.child(i);
        if (e && e->getComponent<kit::AI>()) e->setActive(false);
    }
}

// The level's own placements, repeated round a ring about `centre` (level coordinates), each
// man facing the centre.
std::vector<game::SoldierPlacement> ringOfPlacements(const game::LevelLayout& level, int count,
                                                     float radius) {
    std::vector<game::SoldierPlacement> out;
    for (int i = 0; i < count; ++i) {
        game::SoldierPlacement p = level.soldiers[static_cast<size_t>(i) % level.soldiers.size()];
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        p.position = level.start + glm::vec3(radius * std::sin(a), 0.0f, -radius * std::cos(a));
        const glm::vec3 toCentre = level.start - p.position;
        p.yaw = glm::degrees(std::atan2(-toCentre.x, -toCentre.z));
        p.patrol.clear();
        out.push_back(p);
    }
    return out;
}

struct CrowdCount {
    int fighting = 0;
    int existing = 0;
};

CrowdCount countCrowd(const std::vector<engine::Entity*>& crowd) {
    CrowdCount c;
    for (engine::Entity* e : crowd) {
        ++c.existing;
        const kit::AI* ai = e->getComponent<kit::AI>();
        if (e->activeInHierarchy() && ai && ai->state() != kit::AI::State::Patrol) ++c.fighting;
    }
    return c;
}

void BM_AirstrikeTwentyFrameByCrowd(benchmark::State& state, Crowd crowd) {
    bench::FreshDataDir dir("ridgeline-bench-crowd");
    app::GameApp game(idleMission(dir.path));
    if (!game.setUp() || !playUntilTheFightStarts(game)) {
        state.SkipWithError("the mission did not start");
        return;
    }
    engine::Engine& engine = game.engine();
    game::GamePlay* gp = game::GamePlay::find(engine);
    kit::FPSPlayer* player = kit::FPSPlayer::find(engine);
    const game::MissionContent::Loaded& content = game::MissionContent::of(engine);
    const game::LevelLayout* level =
        content.ok() ? content.content->airstrike.level(kLevel) : nullptr;
    engine::Entity* group = gp && gp->levelManagerAirstrikeMode
                                ? gp->levelManagerAirstrikeMode->child(kLevel - 1)
                                : nullptr;
    engine::Entity* enemies = group ? group->child(0) : nullptr;
    if (!player || !level || level->soldiers.empty() || !enemies) {
        state.SkipWithError("the mission has no player or soldiers");
        return;
    }
    standDownTheLevelsSoldiers(*enemies);

    std::vector<engine::Entity*> built;
    int n = 0;
    auto buildRing = [&](int count, Presence presence) {
        const float radius = presence == Presence::Fighting ? kFightRing : kFarRing;
        for (const game::SoldierPlacement& p : ringOfPlacements(*level, count, radius)) {
            engine::Entity& soldier = game::missionScene::buildSoldier(
                engine.activeScene(), *enemies, p, "CrowdSoldier" + std::to_string(++n));
            if (presence == Presence::Fighting)
                soldier.getComponent<kit::AI>()->noticeAttack();  // as if the player had fired
            if (presence == Presence::Inactive) soldier.setActive(false);
            built.push_back(&soldier);
        }
    };
    buildRing(crowd.fighting, Presence::Fighting);
    buildRing(crowd.farAndIdle, Presence::FarAndIdle);
    buildRing(crowd.inactive, Presence::Inactive);

    // The player is kept on his feet so the fight goes on for the whole measurement.
    auto stepKeepingThePlayerUp = [&] {
        player->hitPoints = player->maximumHitPoints;
        game.step();
    };
    for (int i = 0; i < kSettleFrames; ++i) stepKeepingThePlayerUp();
    const CrowdCount settled = countCrowd(built);
    double physicsMs = 0.0;
    for (auto _ : state) {
        stepKeepingThePlayerUp();
        physicsMs += engine.profile().lastMs(engine::FrameProfile::Fixed);
    }
    if (engine.outcome() != engine::Outcome::None) {
        state.SkipWithError("the mission ended during the measurement");
        return;
    }
    state.counters["fighting"] = settled.fighting;
    state.counters["existing"] = settled.existing;
    state.counters["fixed-step ms"] = physicsMs / static_cast<double>(state.iterations());
    state.counters["entities"] = static_cast<double>(engine.activeScene().entityCount());
}

// Google Benchmark names the cases after the capture: the crowd's make-up. The last rows hold
// the crowd at 40 and change only how many of them fight: the cost should follow that number.
#define CROWD_CASE(name, ...)                                                   \
    BENCHMARK_CAPTURE(BM_AirstrikeTwentyFrameByCrowd, name, Crowd{__VA_ARGS__}) \
        ->Unit(benchmark::kMillisecond)                                         \
        ->Iterations(kMeasuredFrames)
CROWD_CASE(Fighting0, 0);
CROWD_CASE(Fighting2, 2);
CROWD_CASE(Fighting8, 8);
CROWD_CASE(Fighting18, 18);
CROWD_CASE(Fighting40, 40);
CROWD_CASE(FarAndIdle40, 0, 40);
CROWD_CASE(Inactive40, 0, 0, 40);
CROWD_CASE(Fighting2AmongFarAndIdle38, 2, 38);
CROWD_CASE(Fighting8AmongFarAndIdle32, 8, 32);
CROWD_CASE(Fighting18AmongFarAndIdle22, 18, 22);
#undef CROWD_CASE

}  // namespace
