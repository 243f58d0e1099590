#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ProgressStore;
}

// Every key the game keeps in the progress store. Saved games from earlier builds and the
// tools that read the file know these texts, so they never change, odd spellings included.
// Each constant is named after its key text.
namespace game::keys {

// Unlocked-level counters: N means levels 1 to N+1 of the mode are playable. "opl" is the
// counter of the Day mode and of the numbered levels list.
inline constexpr std::string_view kOpl = "opl";
inline constexpr std::string_view kUnlockedLevelsNightMode = "UnlockedLevelsNightMode";
inline constexpr std::string_view kUnlockedLevelsChiefRescueMode = "UnlockedLevelsChiefRescueMode";
inline constexpr std::string_view kUnlockedLevelsCommandoNightMode =
    "UnlockedLevelsCommandoNightMode";
inline constexpr std::string_view kUnlockedLevelsAirStrikeMode = "UnlockedLevelsAirStrikeMode";

// Mode unlock flags (not 0 = unlocked).
inline constexpr std::string_view kChiefRescueMode = "ChiefRescueMode";
inline constexpr std::string_view kAirstrikeMode = "AirstrikeMode";
inline constexpr std::string_view kNightMode = "NightMode";

inline constexpr std::string_view kCampaign2Completed = "campaign2Completed";
inline constexpr std::string_view kCurrentCash = "CurrentCash";
inline constexpr std::string_view kDiamond = "Diamond";
inline constexpr std::string_view kSetRewardOnce = "SetRewardOnce";
// Catalogue index of the gun taken into the mission.
inline constexpr std::string_view kSelectedVehicle = "SelectedVehicle";

// The unlocked-level counter of a mode, by the mode's value (0 Day, 1 Night, 2 ChiefRescue,
// 3 CommandoNight, 4 Airstrike). Nothing for any other value: the caller then stores nothing.
std::optional<std::string_view> unlockedLevels(int mode);

// Per-gun keys: the gun's catalogue name with a fixed suffix and no separator.
std::string gunOwned(std::string_view gun);
std::string gunSilencerEnable(std::string_view gun);
std::string gunSilencer(std::string_view gun);
std::string gunScope(std::string_view gun);
std::string gunRange(std::string_view gun);
std::string gunStability(std::string_view gun);
std::string gunMagzine(std::string_view gun);
std::string gunDamage(std::string_view gun);
std::string gunSelectedTexturePref(std::string_view gun);
// Ownership of skin k of the gun, k >= 1; skin 0 is always owned and has no key.
std::string gunTexture(std::string_view gun, int skin);

// Raises a counter the only way the game does arithmetic on the store: read, add, write back.
// Saturates at the int32 limits rather than wrapping, so a full purse never turns negative.
// Returns the value written.
int32_t raiseCounter(engine::ProgressStore& store, std::string_view key, int32_t by);

}  // namespace game::keys
