/*
 * Translates between modes and their text names through one table scanned in both directions, so a
 * name that parses also prints back the same.
 */
#include "game/mission/MissionModeNames.h"

namespace game {

namespace {
using Mode = GameConstantsLocal::Mode;
struct Named {
    const char* name;
    Mode mode;
};
constexpr Named kNames[] = {{"day", Mode::Day},
                            {"night", Mode::Night},
                            {"rescue", Mode::ChiefRescue},
                            {"commando-night", Mode::CommandoNight},
                            {"airstrike", Mode::Airstrike}};
}  // namespace

// The match is exact and case-sensitive: "day" gives Mode::Day, while "Day" or an empty name gives
// nullopt.
std::optional<Mode> modeFromName(std::string_view name) {
    for (const Named& n : kNames)
        if (name == n.name) return n.mode;
    return std::nullopt;
}

const char* modeName(Mode mode) {
    for (const Named& n : kNames)
        if (mode == n.mode) return n.name;
    return "unknown";
}

}  // namespace game
