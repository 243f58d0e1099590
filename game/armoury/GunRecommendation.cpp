/*
 * Looks up a level's recommendation in a fixed table whose rows are filled by position, so their
 * columns must keep the member order of GunRecommendation.
 */
#include "game/armoury/GunRecommendation.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

// Levels 1 to 20. Columns: gun, scroll, Scope, Range, Stability, Magzine, Damage.
// clang-format off
constexpr std::array<GunRecommendation, 20> kTable = {{
    {5, 1.0f, 0, 0, 0, 0, 0}, {5, 1.0f, 0, 0, 0, 0, 0}, {5, 1.0f, 0, 0, 2, 0, 2},
    {5, 1.0f, 3, 3, 0, 0, 4}, {5, 1.0f, 5, 5, 5, 5, 5},
    {6, 1.0f, 0, 0, 0, 0, 0}, {6, 1.0f, 0, 1, 4, 0, 0}, {6, 1.0f, 2, 4, 0, 0, 3},
    {6, 1.0f, 5, 5, 5, 5, 5},
    {7, 0.5f, 0, 0, 0, 0, 0}, {7, 0.5f, 0, 0, 3, 0, 4}, {7, 0.5f, 3, 3, 4, 0, 0},
    {7, 0.5f, 5, 5, 5, 5, 5},
    {8, 0.0f, 0, 0, 0, 0, 0}, {8, 0.0f, 0, 3, 3, 0, 0}, {8, 0.0f, 4, 4, 4, 0, 4},
    {8, 0.0f, 5, 5, 5, 5, 5},
    {9, 0.0f, 0, 0, 0, 0, 0}, {9, 0.0f, 0, 0, 4, 0, 3}, {9, 0.0f, 3, 4, 0, 3, 4},
}};
// clang-format on

}  // namespace

// Folding comes before the range check: level 23 becomes 3 and reads index 2, which is gun 5 with
// stability 2 and damage 2.
GunRecommendation GunRecommendation::forLevel(int levelNo) {
    if (levelNo >= 21 && levelNo <= 40) levelNo -= 20;
    if (levelNo < 1 || levelNo > 20) return {};
    return kTable[static_cast<std::size_t>(levelNo - 1)];
}

}  // namespace game
