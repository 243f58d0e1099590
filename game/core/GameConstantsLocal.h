#pragma once

#include <cstdint>

namespace game {

// The mission blackboard: the chosen mode and level, and the targets and tallies of the
// mission in progress. Nothing here is saved. One value of it lives in the shared game state
// (SharedGameState), which outlives scene loads; tests make their own.
class GameConstantsLocal {
  public:
    enum class Mode : std::int32_t {
        Day = 0,
        Night = 1,
        ChiefRescue = 2,
        CommandoNight = 3,
        Airstrike = 4
    };

    // Level counts of the modes; fixed for the life of the game.
    static constexpr std::int32_t maxLevels = 15;
    static constexpr std::int32_t maxLevelsNightMode = 40;
    static constexpr std::int32_t maxLevelsAirStrike = 20;

    // A new process starts at level 8: a CommandoNight mission entered straight after launch,
    // without the level select, plays level 8.
    std::int32_t LevelNo = 8;
    std::int32_t enemiesToBeKilled = 0;
    std::int32_t helicoptersToBeDestroyed = 0;
    std::int32_t enemiesKilledCount = 0;
    std::int32_t helicopterDestroyedCount = 0;
    std::int32_t victomToBeKilled = 0;
    std::int32_t victomKilledCount = 0;
    bool ApplyDamage = false;
    bool SecurityBreaching = false;
    bool SecurityBreachingLevelClearedStatus = false;
    Mode SelectedMode = Mode::Day;

    // Mission start: the seven counters and flags, in the order the mission resets them. The
    // chosen mode and level stay.
    void beginMission();
    // The special objective is done. Only ever moves false to true.
    void markSecurityBreachCleared();
    // Level count of a mode.
    static std::int32_t levelCount(Mode mode);
    // The mode's name in the game's messages ("Mountain assault", ...).
    static const char* modeTitle(Mode mode);
};

// Two counters of the stand-alone levels' reward and failure flows.
struct Constants {
    std::int32_t rewardValue = 0;
    std::int32_t gameOverScenario = 0;
};

}  // namespace game
