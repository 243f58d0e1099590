/*
 * Supplies the armoury's wording: fixed messages as constants, and messages with amounts as small
 * functions that join the number into the sentence. The functions do no arithmetic or checks, so
 * callers work out a shortfall before asking for its text.
 */
#pragma once

#include <string>

// Every text the armoury shows, in one place. Amounts are written in decimal.
namespace game::garage_texts {

inline constexpr const char* kUpgradeWeaponHeading = "Upgrade Weapon";
inline constexpr const char* kUpgradeWeaponWarning =
    "Upgrade your weapon otherwise it will be tough to complete Mission.";
// Adjacent literals are joined as they stand, so the space before the first closing quote keeps
// "Upgrade" and "your" apart.
inline constexpr const char* kHintUpgrade =
    "Hint\nUpgrade your gun otherwise it will be tough to complete Mission.\nYou want to Upgrade "
    "your gun?";
inline constexpr const char* kHintRecommendedGun =
    "Hint\nSelect the Recommended gun otherwise it will be tough to complete Mission.\nYou want "
    "to Select Recommended Gun?";

inline constexpr const char* kConfirmation = "Confirmation!";
inline constexpr const char* kCongratulations = "Congratulations!";
inline constexpr const char* kInsufficientCash = "Insufficient Cash";
inline constexpr const char* kInsufficientDiamond = "Insufficient Diamond";
inline constexpr const char* kInsufficientCashAndDiamond = "Insufficient Cash And Diamond";
inline constexpr const char* kConfirmGun = "Are you sure you want to purchase this Gun?";
inline constexpr const char* kGunPurchased = "Gun purchased Sucessfully.";
inline constexpr const char* kDiamondPurchased = "1 Diamond purchased Sucessfully.";
inline constexpr const char* kTexturePurchased = "Texture purchased Sucessfully.";

inline constexpr const char* kRewardGiven = "Reward Given.";
inline constexpr const char* kVideoNotAvailable = "Video Not Available.";
inline constexpr const char* kWatchFullVideo = "Watch Full Video.";
inline constexpr const char* kNeedMoreCash = "Need More Cash watch video or play previous Level.";
inline constexpr const char* kMaxUpgraded = "Max Upgraded.";
inline constexpr const char* kUpgradedAsRequired = "Upgraded As Required.";
inline constexpr const char* kUpgrade = "Upgrade";

// Takes the full price and adds no digit grouping: 12000 gives "Price: 12000".
inline std::string price(int p) {
    return "Price: " + std::to_string(p);
}
inline std::string priceInDiamond(int q) {
    return "+" + std::to_string(q);
}
// Differs from price() by the missing colon: 500 gives "Price 500".
inline std::string upgradePrice(int p) {
    return "Price " + std::to_string(p);
}
inline std::string level(int l) {
    return "Level " + std::to_string(l);
}

// Both arguments are shortfalls, not prices. OnClickBuy passes p - c and q - d in the branch where
// both are above zero, so no negative amount is printed.
inline std::string missingCashAndDiamond(int cash, int diamonds) {
    return "You need " + std::to_string(cash) + " More Cash and " + std::to_string(diamonds) +
           " Diamond to purchase this Gun.";
}
inline std::string missingCashForGun(int cash) {
    return "You need " + std::to_string(cash) +
           " more cash to purchase this Gun. watch video or play previous Level.";
}
inline std::string missingDiamondForGun(int diamonds) {
    return "You need " + std::to_string(diamonds) + " more Diamond to purchase this Gun.";
}
inline std::string missingCashForDiamond(int cash) {
    return "You need " + std::to_string(cash) +
           " more cash to purchase 1 Diamond watch video or play previous Level.";
}
// Takes the whole price, unlike missingCashForDiamond, which takes only what is lacking.
inline std::string confirmDiamond(int diamondPrice) {
    return "Are you sure you want to purchase Diamond? Price per Diamond is " +
           std::to_string(diamondPrice);
}
// The shortfall comes first and the full price second; both are int, so swapped arguments would
// compile unnoticed. With 300 cash and a price of 1000 the call is (700, 1000).
inline std::string missingCashForTexture(int cash, int texturePrice) {
    return "You need " + std::to_string(cash) +
           " more cash to purchase this Texture watch video or play previous Level.Texture Price "
           "is " +
           std::to_string(texturePrice);
}
inline std::string confirmTexture(int texturePrice) {
    return "Are you sure you want to purchase Texture? Texture Price is " +
           std::to_string(texturePrice);
}

}  // namespace game::garage_texts
