#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameConstantsLocal.h"

namespace game {

// What a level row asks beyond time, rewards and objective text, for one mode.
struct LevelExtras {
    bool special = false;  // objective object switched on once the enemies are dead
    bool envDoorOff = false;
    std::optional<int> picture;       // entry of the objective panel's target pictures
    std::optional<int> minimumKills;  // enemies that must die before the main target
    bool securityBreaching = false;
    int helicopters = 0;
    bool countBox = false;      // the helicopter count is on screen from the start
    bool level19Check = false;  // the main target appears after the minimum kills
    std::optional<int> victomToBeKilled;
    bool enableObjectLevel20 = false;
    bool disableObjectLevel12Off = false;
};

// One row of a level table: the time limit before the 10-second allowance, the rewards,
// the objective texts and the extras of each mode that reads the row.
struct LevelRow {
    int level = 0;
    float time = 0.0f;
    std::int32_t cash = 0;
    std::int32_t diamond = 0;
    // The shared table: one text per campaign. The night table uses `nightText` only.
    std::string dayText, chiefRescueText, airstrikeText, nightText;
    LevelExtras day, chiefRescue, airstrike, night;

    // The extras of the mode playing this row. CommandoNight never has any.
    LevelExtras extrasFor(GameConstantsLocal::Mode mode) const;
};

// The two level tables: the night campaign's and the one every other mode shares.
struct LevelTable {
    std::vector<LevelRow> shared;
    std::vector<LevelRow> night;

    // Row `level` of the table the mode reads, or none when the level has no row.
    const LevelRow* row(GameConstantsLocal::Mode mode, int level) const;
};

}  // namespace game
