/*
 * Turns a backend name into a backend and spawns the ad components in the persistent scene, with
 * the backend handed over to AdNetworks.
 */
#include "game/ads/AdsSetup.h"

#include "engine/core/Engine.h"
#include "game/ads/AdDebugKeys.h"
#include "game/ads/AdNetworks.h"
#include "game/ads/AdsManager.h"
#include "game/ads/NoAdBackend.h"
#include "game/ads/RewardedVideoAdTest.h"
#include "game/ads/SandboxAdBackend.h"

namespace game {

// The match is exact and case-sensitive: "Sandbox" gives nullopt, leaving the caller to choose
// what happens.
std::optional<AdBackendKind> parseAdBackend(std::string_view name) {
    if (name == "sandbox") return AdBackendKind::Sandbox;
    if (name == "none") return AdBackendKind::None;
    return std::nullopt;
}

std::unique_ptr<AdBackend> makeAdBackend(AdBackendKind kind, bool headless) {
    // The headless flag has no effect on this kind.
    if (kind == AdBackendKind::None) return std::make_unique<NoAdBackend>();
    SandboxAdSettings settings;
    settings.dismissByItself = headless;
    return std::make_unique<SandboxAdBackend>(settings);
}

void installAds(engine::Engine& engine, std::unique_ptr<AdBackend> backend) {
    engine::Scene& kept = engine.persistentScene();
    // Comes first because the manager gets its clients through AdNetworks. The lambda moves the
    // backend out of this function's parameter, so it can run only once.
    kept.spawn("AdNetworks",
               [&](engine::Entity& e) { e.addComponent<AdNetworks>(std::move(backend)); });
    kept.spawn("AdsManager", [](engine::Entity& e) { e.addComponent<AdsManager>(); });
    kept.spawn("RewardedVideoAdTest",
               [](engine::Entity& e) { e.addComponent<RewardedVideoAdTest>(); });
    kept.spawn("AdDebugKeys", [](engine::Entity& e) { e.addComponent<AdDebugKeys>(); });
}

}  // namespace game
