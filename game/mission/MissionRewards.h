#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/GameConstantsLocal.h"

namespace game {

// What clearing a level pays and opens, as the cleared panel tells it: the reward text, and
// at a mode's last level the mode it unlocks (the store flag, the mode-unlock panel and the
// one mode button that panel shows) or the campaign's closing words.
struct ClearedRewards {
    std::string cashEarnStatement;
    bool hideNextButton = false;
    std::string_view unlockKey;            // stored as 1; empty = nothing unlocks
    std::string_view modeUnlockStatement;  // empty = no mode-unlock panel
    GameConstantsLocal::Mode unlockButton = GameConstantsLocal::Mode::Day;  // with the panel
};

// The rewards of clearing `level` of `mode` worth `cash` and `diamonds`. The last level of a
// mode follows one table; an Airstrike campaign has two last levels (15 and 20). The diamond
// is paid even where an unlock text replaces the diamond text.
ClearedRewards clearedRewards(GameConstantsLocal::Mode mode, std::int32_t level, std::int32_t cash,
                              std::int32_t diamonds);

}  // namespace game
