/*
 * Works out what a cleared level pays and opens. The plain reward text is built first; then a
 * table of last levels is searched by mode and level, and a matching row overrides the text and
 * fills in the unlock fields. The function only returns values: storing the unlock flag and
 * showing the panel are left to its caller.
 */
#include "game/mission/MissionRewards.h"

#include "game/core/ProgressKeys.h"

namespace game {

namespace {

using Mode = GameConstantsLocal::Mode;

// What a mode's last level does beyond the reward. `head` replaces the reward text and is
// followed by the cash and " cash."; a null head keeps the reward text.
struct LastLevel {
    Mode mode;
    std::int32_t level;
    std::string_view unlockKey;
    const char* head;
    // Points at a string literal, so the view copied into the result stays valid after the call.
    std::string_view panel;
    // Has a meaning only beside a panel text; the rows without one carry Day, the same as the
    // result's default.
    Mode button;
};

constexpr const char* kCommandoRescueHead =
    "Congratulations\nYou Have unlocked Commando Rescue assault Mission Successfully\nReward ";
constexpr const char* kAerialStrikeHead =
    "Congratulations\nYou Have unlocked Aerial Strike assault Mission Successfully\nReward ";
constexpr const char* kNightAssaultHead =
    "Congratulations\nYou Have unlocked Night assault Mission Successfully\nReward ";
constexpr const char* kRescuedHead =
    "Congratulations\nYou Have Rescued Commando Successfully\n Reward ";

const LastLevel kLastLevels[] = {
    {Mode::Day,
     GameConstantsLocal::maxLevels,
     keys::kChiefRescueMode,
     kCommandoRescueHead,
     {},
     Mode::Day},
    {Mode::ChiefRescue, GameConstantsLocal::maxLevels, keys::kAirstrikeMode, kAerialStrikeHead,
     "You Have unlocked Aerial Strike assault Mission Successfully", Mode::Airstrike},
    {Mode::CommandoNight, GameConstantsLocal::maxLevels, {}, nullptr, {}, Mode::Day},
    // Level 15 counts as a last level too: the Night unlock comes twice.
    {Mode::Airstrike, GameConstantsLocal::maxLevels, keys::kNightMode, kNightAssaultHead,
     "You Have unlocked Night assault Mission Successfully", Mode::Night},
    {Mode::Airstrike, GameConstantsLocal::maxLevelsAirStrike, keys::kNightMode, kNightAssaultHead,
     "You Have unlocked Night assault Mission Successfully", Mode::Night},
    {Mode::Night, GameConstantsLocal::maxLevelsNightMode, {}, kRescuedHead, {}, Mode::Day},
};

std::string decimal(std::int32_t v) {
    return std::to_string(v);
}

}  // namespace

ClearedRewards clearedRewards(Mode mode, std::int32_t level, std::int32_t cash,
                              std::int32_t diamonds) {
    ClearedRewards r;
    r.cashEarnStatement = "You Have earned " + decimal(cash) + " cash.";
    // With 500 cash and 1 diamond the text reads "You Have earned 500 cash and 1 Diamond."; zero
    // or fewer diamonds keep the cash-only line.
    if (diamonds > 0)
        r.cashEarnStatement =
            "You Have earned " + decimal(cash) + " cash and " + decimal(diamonds) + " Diamond.";
    for (const LastLevel& last : kLastLevels) {
        if (last.mode != mode || last.level != level) continue;
        r.hideNextButton = true;
        r.unlockKey = last.unlockKey;
        // A null head, as in the CommandoNight row, leaves the text built above, diamonds
        // included.
        if (last.head) r.cashEarnStatement = last.head + decimal(cash) + " cash.";
        r.modeUnlockStatement = last.panel;
        r.unlockButton = last.button;
        break;
    }
    return r;
}

}  // namespace game
