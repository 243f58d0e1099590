/*
 * Maps raw 32-bit draws from the seeded generator to floats and integers.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <limits>

namespace engine {

void Random::reseed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

float Random::value() {
    return static_cast<float>(static_cast<double>(next()) /
                              static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
}

// Float rounding can land just past an end, hence the clamp.
float Random::range(float min, float max) {
    const float v = min + (max - min) * value();
    return min <= max ? std::clamp(v, min, max) : std::clamp(v, max, min);
}

// For range(0, 3), 2^32 % 3 is 1, so the one draw 4294967295 is rejected and each result keeps
// 1431655765 draws.
int Random::range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace engine
