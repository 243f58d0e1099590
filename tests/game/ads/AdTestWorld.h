#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardLevelReceiver.h"
#include "game/ads/RewardedVideoReceiver.h"
#include "game/ads/ScriptedAdBackend.h"
#include "game/core/SharedGameState.h"

namespace adtest {

constexpr float kFrame = 1.0f / 60.0f;

// A screen that pays for videos the way the game's screens do: it acts on
// "not available" only while its request is pending. It writes what it
// hears, prefixed with its name, into the world's journal.
class Screen : public game::RewardedVideoReceiver {
  public:
    explicit Screen(std::vector<std::string>& journal) : journal_(journal) {}
    void GiveRewardedVideoReward() override { journal_.push_back(entity().name() + ": reward"); }
    void VideoNotAvailable() override {
        ++notAvailableCalls;
        if (!videoCheck) return;
        videoCheck = false;
        journal_.push_back(entity().name() + ": not available");
    }
    void WatchFullVideo() override { journal_.push_back(entity().name() + ": skipped"); }
    // What a screen's video button does.
    void ask(game::AdsManager& ads,
             game::AdsManager::Priority p = game::AdsManager::Priority::Admob) {
        videoCheck = true;
        ads.ShowRewardedVideoOnPriority(p);
    }
    int notAvailableCalls = 0;

  private:
    std::vector<std::string>& journal_;
};

// The stand-alone levels' screens that take the impression-time reward.
class LevelScreen : public game::RewardLevelReceiver {
  public:
    explicit LevelScreen(std::vector<std::string>& journal) : journal_(journal) {}
    void GiveRewardLevel() override { journal_.push_back(entity().name() + ": level reward"); }

  private:
    std::vector<std::string>& journal_;
};

struct WorldOptions {
    game::AdsManager::Mode mode = game::AdsManager::Mode::Live;
    game::AdsManager::TestingDevice device = game::AdsManager::TestingDevice::galaxyE7;
    std::optional<game::AdFormat> throwOnLoad;
    bool withManager = true;
};

// A world with the scripted backend, the ad manager and four screens:
// "Mission" and "Armoury" pay for videos, "LevelsScene" takes level rewards,
// "MainMenu" takes nothing.
struct World {
    std::vector<std::string> journal;
    engine::Engine engine;
    game::ScriptedAdBackend* backend = nullptr;

    explicit World(WorldOptions o = {}) {
        auto& scenes = engine.scenes();
        scenes.add("MainMenu", 1, [](engine::Scene&) {});
        scenes.add("Armoury", 4, [this](engine::Scene& s) {
            s.createEntity("Armoury").addComponent<Screen>(journal);
        });
        scenes.add("Mission", 5, [this](engine::Scene& s) {
            s.createEntity("Mission").addComponent<Screen>(journal);
        });
        scenes.add("LevelsScene", 6, [this](engine::Scene& s) {
            s.createEntity("Levels").addComponent<LevelScreen>(journal);
        });
        auto b = std::make_unique<game::ScriptedAdBackend>();
        b->throwOnLoad = o.throwOnLoad;
        backend = b.get();
        auto& kept = engine.persistentScene();
        kept.spawn("AdNetworks",
                   [&](engine::Entity& e) { e.addComponent<game::AdNetworks>(std::move(b)); });
        if (o.withManager)
            kept.spawn("AdsManager", [&](engine::Entity& e) {
                auto& m = e.addComponent<game::AdsManager>();
                m.gameMode = o.mode;
                m.device = o.device;
            });
        engine.loadSceneNow("Mission");
        frames(1);
    }

    game::AdsManager& ads() { return *game::AdsManager::instance; }
    game::AdClients& clients() { return *game::AdNetworks::clientsOf(engine); }
    Screen& screen(const std::string& name) { return *engine.find(name)->getComponent<Screen>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    void load(const std::string& scene) {
        engine.scenes().load(scene);
        frames(1);
    }
    // Lines of the debug log that the ad components wrote, in order.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& l : engine.log().lines())
            if (l.rfind("scene: ", 0) != 0 && !isNetworkLine(l)) out.push_back(l);
        return out;
    }
    // Lines the network clients wrote for each load, show and close, in order.
    std::vector<std::string> networkLines() {
        std::vector<std::string> out;
        for (const auto& l : engine.log().lines())
            if (isNetworkLine(l)) out.push_back(l);
        return out;
    }
    static bool isNetworkLine(const std::string& line) {
        for (auto n : {game::AdNetwork::Admob, game::AdNetwork::Vista, game::AdNetwork::Chartboost,
                       game::AdNetwork::AudienceNetwork})
            if (line.rfind(std::string(game::networkName(n)) + " ", 0) == 0) return true;
        return false;
    }
    bool fill(game::AdNetwork n, game::AdFormat f) { return backend->fill(n, f); }
    void fillVista(const std::string& placement) {
        backend->fill(game::AdNetwork::Vista, placement == "rewardedVideo"
                                                  ? game::AdFormat::RewardedVideo
                                                  : game::AdFormat::Video);
    }
};

}  // namespace adtest
