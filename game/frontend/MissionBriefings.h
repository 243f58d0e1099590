#pragma once

#include <optional>

namespace game {

// The orders shown on the level select under "Mission N": one text per mode and level.
struct MissionBriefings {
    struct Row {
        const char* day;
        const char* chiefRescue;  // also the CommandoNight orders
        const char* airstrike;
    };
    // Levels 1 to 20; nothing outside.
    static std::optional<Row> row(int level);
    // Night levels 1 to 40; null outside.
    static const char* night(int level);
};

}  // namespace game
