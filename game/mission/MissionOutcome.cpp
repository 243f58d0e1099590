/*
 * Turns the mission's targets and tallies into one verdict by a chain of early returns, so the
 * order of the tests decides which outcome wins when several hold.
 */
#include "game/mission/MissionOutcome.h"

#include "game/core/GameConstantsLocal.h"

namespace game {

MissionVerdict judgeMission(const GameConstantsLocal& state, std::int32_t minimumKillsRequired,
                            float timeCount, float hitPoints) {
    const int H = state.helicoptersToBeDestroyed;
    const int V = state.victomToBeKilled;
    const int K = state.enemiesKilledCount;
    const int T = state.enemiesToBeKilled;
    const bool pending = (H != 0 || V != 0 || K < T || state.SecurityBreaching) &&
                         !state.SecurityBreachingLevelClearedStatus;
    if (!pending) return MissionVerdict::Won;
    if (timeCount <= 0.0f || hitPoints <= kLowHitPoints) return MissionVerdict::Revive;
    // Helicopters are not looked at on this path. With V = 1 and a minimum of 5, a dead target
    // gives TargetTooEarly at 3 kills and Won at 5.
    if (V > 0) {
        if (state.victomKilledCount < V) return MissionVerdict::Running;
        return K < minimumKillsRequired ? MissionVerdict::TargetTooEarly : MissionVerdict::Won;
    }
    if (H <= 0) return MissionVerdict::Running;
    if (state.helicopterDestroyedCount >= H && K >= T) return MissionVerdict::Won;
    return K >= T ? MissionVerdict::HelicoptersDue : MissionVerdict::Running;
}

}  // namespace game
