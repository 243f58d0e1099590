#pragma once

#include <optional>
#include <string_view>

#include "game/core/GameConstantsLocal.h"

namespace game {

// The modes as the command line and the report name them: day, night, rescue,
// commando-night, airstrike.
std::optional<GameConstantsLocal::Mode> modeFromName(std::string_view name);
const char* modeName(GameConstantsLocal::Mode mode);

}  // namespace game
