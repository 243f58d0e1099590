#pragma once

#include <cstdint>

#include "game/core/GameConstantsLocal.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace game {

// Everything the game keeps in memory from screen to screen: the mission blackboard, the
// stand-alone levels' two counters and the mission's interstitial rotation. One value per
// game, held by a component that survives scene loads; nothing else keeps mutable state
// between scenes.
struct SharedGameState {
    GameConstantsLocal mission;
    Constants constants;
    // GamePlay's rotation of interstitials on restart and next level.
    std::int32_t Counter = 0;
    // The stand-alone levels' end-panel buttons keep their own rotation (GamePlayButtons).
    std::int32_t GamePlayButtonsCounter = 0;
};

// The game's shared state: made, with its keeper, the first time it is asked for.
SharedGameState& sharedState(engine::Engine& engine);
SharedGameState& sharedState(const engine::Component& component);
// Its mission blackboard, the part most components read.
GameConstantsLocal& missionState(engine::Engine& engine);
GameConstantsLocal& missionState(const engine::Component& component);

}  // namespace game
