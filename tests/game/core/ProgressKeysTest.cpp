/*
 * Pins down the exact strings under which progress is stored and the way a stored counter is
 * raised. The key tests need no store; they compare built names with literals, since a changed key
 * would no longer find what a player has saved. The counter test runs raiseCounter against an
 * in-memory store and checks both the returned sum and the stored one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/SqliteProgressStore.h"
#include "game/core/ProgressKeys.h"

namespace game::keys {
namespace {

struct GunKeyCase {
    const char* what;
    // A std::function, so that plain key functions and lambdas that fix a texture number fit in
    // one table.
    std::function<std::string(std::string_view)> key;
    const char* gun;
    const char* expected;
};

void PrintTo(const GunKeyCase& c, std::ostream* os) {
    *os << c.what;
}

class GunKeyTest : public testing::TestWithParam<GunKeyCase> {};

TEST_P(GunKeyTest, AppendsTheSuffixToTheCatalogueName) {
    const auto& c = GetParam();
    // The function returns a std::string, so this compares the characters and not the addresses.
    EXPECT_EQ(c.key(c.gun), c.expected);
}

// Ownership is stored under the bare gun name, with no suffix at all. Texture numbers are written
// without padding, so 1 gives Texture1 and 12 gives Texture12, and a space in a gun's name is kept
// as it is.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, GunKeyTest,
    testing::Values(GunKeyCase{"Owned", gunOwned, "AK47", "AK47"},
                    GunKeyCase{"SilencerEnable", gunSilencerEnable, "AK47", "AK47SilencerEnable"},
                    GunKeyCase{"Silencer", gunSilencer, "AK47", "AK47Silencer"},
                    GunKeyCase{"Scope", gunScope, "AK47", "AK47Scope"},
                    GunKeyCase{"Range", gunRange, "AK47", "AK47Range"},
                    GunKeyCase{"Stability", gunStability, "AK47", "AK47Stability"},
                    GunKeyCase{"Magzine", gunMagzine, "AK47", "AK47Magzine"},
                    GunKeyCase{"Damage", gunDamage, "AK47", "AK47Damage"},
                    GunKeyCase{"SelectedTexturePref", gunSelectedTexturePref, "AK47",
                               "AK47SelectedTexturePref"},
                    GunKeyCase{"Texture1", [](std::string_view g) { return gunTexture(g, 1); },
                               "AK47", "AK47Texture1"},
                    GunKeyCase{"Texture12", [](std::string_view g) { return gunTexture(g, 12); },
                               "AK47", "AK47Texture12"},
                    GunKeyCase{"NameWithSpace", gunScope, "Sniper Rifle", "Sniper RifleScope"},
                    GunKeyCase{"NameWithSpaceTexture",
                               [](std::string_view g) { return gunTexture(g, 2); }, "Sniper Rifle",
                               "Sniper RifleTexture2"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(UnlockedLevelsTest, NamesTheCounterOfEachModeAndNothingForOthers) {
    // The place in the array is the mode number. The first entry does not follow the pattern of
    // the others, so the names cannot be derived from the mode and must be listed.
    const std::optional<std::string_view> expected[] = {
        "opl",
        "UnlockedLevelsNightMode",
        "UnlockedLevelsChiefRescueMode",
        "UnlockedLevelsCommandoNightMode",
        "UnlockedLevelsAirStrikeMode",
    };
    for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(unlockedLevels(mode), expected[mode]) << mode;
    // One below and one above the valid range 0 to 4: both give no key instead of a wrong one.
    EXPECT_EQ(unlockedLevels(-1), std::nullopt);
    EXPECT_EQ(unlockedLevels(5), std::nullopt);
}

struct RaiseCase {
    const char* name;
    // Empty means the key is never written before the call, which differs from a stored zero.
    std::optional<int32_t> stored;
    int32_t by;
    int32_t expected;
};

void PrintTo(const RaiseCase& c, std::ostream* os) {
    *os << c.name;
}

class RaiseCounterTest : public testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseCounterTest, WritesTheSumBack) {
    const auto& c = GetParam();
    engine::Log log;
    // Each case opens its own store in memory, so no sum carries over to the next.
    auto store = engine::SqliteProgressStore::openInMemory(log);
    if (c.stored) store->setInt(kCurrentCash, *c.stored);

    // The returned value and the stored value are checked apart, as either could be right without
    // the other.
    EXPECT_EQ(raiseCounter(*store, kCurrentCash, c.by), c.expected);
    EXPECT_EQ(store->getInt(kCurrentCash), c.expected);
    EXPECT_EQ(store->getInt(kDiamond), 0);  // no other key touched
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Sums stop at the limits of 32 bits: kMax - 1 plus 5 gives kMax, where plain signed addition
// would overflow, which is undefined in C++. There is no floor at zero: 500 less 800 is stored as
// -300.
INSTANTIATE_TEST_SUITE_P(Sums, RaiseCounterTest,
                         testing::Values(RaiseCase{"AbsentCountsAsZero", std::nullopt, 1, 1},
                                         RaiseCase{"Adds", 500, 300, 800},
                                         RaiseCase{"Subtracts", 500, -800, -300},
                                         RaiseCase{"StopsAtTheTop", kMax - 1, 5, kMax},
                                         RaiseCase{"StopsAtTheBottom", kMin + 1, -5, kMin}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::keys
