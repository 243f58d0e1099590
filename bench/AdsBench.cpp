#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NoAdBackend.h"
#include "game/ads/RewardedVideoReceiver.h"

namespace {

// A screen that answers videos and does nothing else.
class IdleScreen : public game::RewardedVideoReceiver {
  public:
    void GiveRewardedVideoReward() override {}
    void VideoNotAvailable() override { videoCheck = false; }
    void WatchFullVideo() override {}
};

class Prop : public engine::Component {};

// One frame of a scene of `range(0)` components with the `none` ad backend,
// with or without a rewarded video request waiting (it looks for the screen
// to tell "not available" every frame for as long as no video turns up).
void frameWithAds(benchmark::State& state, bool waiting) {
    engine::Engine e;
    const int props = static_cast<int>(state.range(0));
    e.scenes().add("Mission", 5, [&](engine::Scene& s) {
        for (int i = 0; i < props; ++i) s.createEntity("prop").addComponent<Prop>();
        s.createEntity("Mission").addComponent<IdleScreen>();
    });
    e.loadSceneNow("Mission");
    e.persistentScene().spawn("AdNetworks", [](engine::Entity& n) {
        n.addComponent<game::AdNetworks>(std::make_unique<game::NoAdBackend>());
    });
    e.persistentScene().spawn("AdsManager",
                              [](engine::Entity& n) { n.addComponent<game::AdsManager>(); });
    e.frame(1.0f / 60.0f);
    if (waiting)
        game::AdsManager::instance->ShowRewardedVideoOnPriority(game::AdsManager::Priority::Admob);
    for (auto _ : state) e.frame(1.0f / 60.0f);
}

void BM_FrameNoAdWaiting(benchmark::State& s) {
    frameWithAds(s, false);
}
void BM_FrameRewardedWaitRunning(benchmark::State& s) {
    frameWithAds(s, true);
}

BENCHMARK(BM_FrameNoAdWaiting)->Arg(200)->Arg(5000);
BENCHMARK(BM_FrameRewardedWaitRunning)->Arg(200)->Arg(5000);

}  // namespace
