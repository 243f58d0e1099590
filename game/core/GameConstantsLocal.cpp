/*
 * Resets the mission tallies and answers fixed questions about the modes. beginMission() has to
 * run before a mission counts anything, or the last mission's kills and targets would still stand.
 */
#include "game/core/GameConstantsLocal.h"

namespace game {

void GameConstantsLocal::beginMission() {
    enemiesKilledCount = 0;
    victomKilledCount = 0;
    enemiesToBeKilled = 0;
    helicopterDestroyedCount = 0;
    helicoptersToBeDestroyed = 0;
    victomToBeKilled = 0;
    ApplyDamage = true;
    SecurityBreaching = false;
    SecurityBreachingLevelClearedStatus = false;
}

void GameConstantsLocal::markSecurityBreachCleared() {
    // Repeated calls change nothing; beginMission() sets the flag back to false.
    if (!SecurityBreachingLevelClearedStatus) SecurityBreachingLevelClearedStatus = true;
}

std::int32_t GameConstantsLocal::levelCount(Mode mode) {
    switch (mode) {
        case Mode::Night:
            return maxLevelsNightMode;
        case Mode::Airstrike:
            return maxLevelsAirStrike;
        default:
            // Day, ChiefRescue and CommandoNight share this count of 15.
            return maxLevels;
    }
}

const char* GameConstantsLocal::modeTitle(Mode mode) {
    switch (mode) {
        case Mode::Day:
            return "Mountain assault";
        case Mode::Night:
            return "Night assault";
        case Mode::ChiefRescue:
            return "Commando Rescue";
        case Mode::CommandoNight:
            return "Commando Night Assault";
        case Mode::Airstrike:
            return "Aerial Strike Assault";
    }
    // Reached only by a number cast to Mode that matches no enumerator.
    return "";
}

}  // namespace game
