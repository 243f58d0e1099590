#pragma once

#include <cstdint>

namespace game {

// The process-wide mission blackboard: the chosen mode and level, and the
// targets and tallies of the mission in progress. Nothing here is saved;
// the values outlive scene loads and last until the process ends.
class GameConstantsLocal {
  public:
    enum class Mode : std::int32_t {
        Day = 0,
        Night = 1,
        ChiefRescue = 2,
        CommandoNight = 3,
        Airstrike = 4
    };

    static inline std::int32_t LevelNo = 8;
    static inline std::int32_t enemiesToBeKilled = 0;
    static inline std::int32_t helicoptersToBeDestroyed = 0;
    static inline std::int32_t enemiesKilledCount = 0;
    static inline std::int32_t helicopterDestroyedCount = 0;
    static inline std::int32_t victomToBeKilled = 0;
    static inline std::int32_t victomKilledCount = 0;
    static inline std::int32_t maxLevels = 15;
    static inline std::int32_t maxLevelsNightMode = 40;
    static inline std::int32_t maxLevelsAirStrike = 20;
    static inline bool ApplyDamage = false;
    static inline bool SecurityBreaching = false;
    static inline bool SecurityBreachingLevelClearedStatus = false;
    static inline Mode SelectedMode = Mode::Day;

    // Mission start: the seven counters and flags, in the order the mission resets them.
    static void resetMissionTallies();
    // The special objective is done. Only ever moves false to true.
    static void markSecurityBreachCleared();
    // Level count of a mode.
    static std::int32_t levelCount(Mode mode);
    // The mode's name in the game's messages ("Mountain assault", ...).
    static const char* modeTitle(Mode mode);
    // The values a new process starts with (used where one process runs many games, e.g. tests).
    static void restoreInitialValues();

    GameConstantsLocal() = delete;
};

// Two counters of the stand-alone levels' reward and failure flows.
class Constants {
  public:
    static inline std::int32_t rewardValue = 0;
    static inline std::int32_t gameOverScenario = 0;

    static void restoreInitialValues() {
        rewardValue = 0;
        gameOverScenario = 0;
    }
    Constants() = delete;
};

}  // namespace game
