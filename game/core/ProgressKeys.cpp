/*
 * Supplies the key texts for stored progress and adds to stored counters. A mode's counter key is
 * looked up in a table by the mode's value, while a gun's keys are built from its catalogue name
 * on each call. Of these functions only raiseCounter touches the store; the others just return
 * text for the caller to use.
 */
#include "game/core/ProgressKeys.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <limits>

#include "engine/store/ProgressStore.h"

namespace game::keys {

namespace {

// Indexed by the mode's value, in the order of the mode enumeration.
constexpr std::array<std::string_view, 5> kUnlockedLevelsByMode = {
    kOpl, kUnlockedLevelsNightMode, kUnlockedLevelsChiefRescueMode,
    kUnlockedLevelsCommandoNightMode, kUnlockedLevelsAirStrikeMode};

std::string join(std::string_view gun, std::string_view suffix) {
    std::string key;
    key.reserve(gun.size() + suffix.size());
    key.append(gun).append(suffix);
    return key;
}

}  // namespace

// The range is checked before the cast, since -1 as a size_t would index far past the table.
std::optional<std::string_view> unlockedLevels(int mode) {
    if (mode < 0 || mode >= static_cast<int>(kUnlockedLevelsByMode.size())) return std::nullopt;
    return kUnlockedLevelsByMode[static_cast<size_t>(mode)];
}

std::string gunOwned(std::string_view gun) {
    // The bare name is itself the ownership key, so it takes no suffix.
    return std::string(gun);
}
std::string gunSilencerEnable(std::string_view gun) {
    return join(gun, "SilencerEnable");
}
std::string gunSilencer(std::string_view gun) {
    return join(gun, "Silencer");
}
std::string gunScope(std::string_view gun) {
    return join(gun, "Scope");
}
std::string gunRange(std::string_view gun) {
    return join(gun, "Range");
}
std::string gunStability(std::string_view gun) {
    return join(gun, "Stability");
}
std::string gunMagzine(std::string_view gun) {
    return join(gun, "Magzine");
}
std::string gunDamage(std::string_view gun) {
    return join(gun, "Damage");
}
std::string gunSelectedTexturePref(std::string_view gun) {
    return join(gun, "SelectedTexturePref");
}

std::string gunTexture(std::string_view gun, int skin) {
    // Skin 0 has no key; asking for one is a bug in the caller, not bad data.
    assert(skin >= 1);
    // Gun "A" with skin 2 gives "ATexture2".
    return join(gun, "Texture") + std::to_string(skin);
}

int32_t raiseCounter(engine::ProgressStore& store, std::string_view key, int32_t by) {
    // The sum is taken in 64 bits so it cannot overflow before the clamp: 2147483600 + 100 gives
    // 2147483700, which is stored as 2147483647.
    const int64_t raised = int64_t{store.getInt(key)} + by;
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(
        raised, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    store.setInt(key, value);
    return value;
}

}  // namespace game::keys
