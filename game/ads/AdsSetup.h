#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/ads/AdBackend.h"

namespace engine {
class Engine;
}

namespace game {

enum class AdBackendKind { Sandbox, None };

// "sandbox" or "none"; nothing for anything else.
std::optional<AdBackendKind> parseAdBackend(std::string_view name);

// The backend a run uses. Headless runs have nobody to close an ad, so
// their sandbox ads end by themselves (still on engine time, so a seed
// replays the same run).
std::unique_ptr<AdBackend> makeAdBackend(AdBackendKind kind, bool headless);

// Puts the ad networks, the ad manager and the second rewarded video path
// into the world, on entities that survive scene loads.
void installAds(engine::Engine& engine, std::unique_ptr<AdBackend> backend);

}  // namespace game
