#include "game/ads/AdRewardText.h"

#include <charconv>
#include <cmath>

namespace game {

std::string rewardAmountText(double amount) {
    if (!std::isfinite(amount)) return "0";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed);
    std::string s(buf, r.ptr);
    // Shortest fixed form already has no trailing zeros; drop a lone "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace game
