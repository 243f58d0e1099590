#pragma once

#include <cstdint>

namespace game {

class GameConstantsLocal;

// What the outcome check makes of a running mission.
enum class MissionVerdict {
    Running,         // keep going
    HelicoptersDue,  // keep going: every enemy is down, the helicopter wave should fly in
    Won,
    TargetTooEarly,  // the main target died before the minimum kills: the mission is failed
    Revive,          // time is up or the hit points are down to 50: offer the revive
};

// The hit points at or below which the mission is lost (the health bar is empty there).
inline constexpr float kLowHitPoints = 50.0f;

// The outcome check, on the shared targets and tallies, the level's minimum kills before the
// main target, the time left and the player's hit points. A completed special objective wins
// even when time ran out in the same frame.
MissionVerdict judgeMission(const GameConstantsLocal& state, std::int32_t minimumKillsRequired,
                            float timeCount, float hitPoints);

}  // namespace game
