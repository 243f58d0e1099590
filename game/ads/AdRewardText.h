#pragma once

#include <string>

namespace game {

// An SDK reward amount as the log shows it: a plain decimal number, without
// a fractional part when it has none ("10", "2.5").
std::string rewardAmountText(double amount);

}  // namespace game
