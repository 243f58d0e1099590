/*
 * Picks the extras and the table row that belong to a game mode.
 */
#include "game/mission/LevelTable.h"

namespace game {

LevelExtras LevelRow::extrasFor(GameConstantsLocal::Mode mode) const {
    using Mode = GameConstantsLocal::Mode;
    switch (mode) {
        case Mode::Day:
            return day;
        case Mode::Night:
            return night;
        case Mode::ChiefRescue:
            return chiefRescue;
        case Mode::Airstrike:
            return airstrike;
        case Mode::CommandoNight:
            break;
    }
    return {};
}

const LevelRow* LevelTable::row(GameConstantsLocal::Mode mode, int level) const {
    // Night is the only mode with its own table. Rows are found by their level number, not by
    // index, so an unknown level gives null.
    const auto& rows = mode == GameConstantsLocal::Mode::Night ? night : shared;
    for (const LevelRow& r : rows)
        if (r.level == level) return &r;
    return nullptr;
}

}  // namespace game
