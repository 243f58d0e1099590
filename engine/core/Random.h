#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of a run. Seeded, so a headless run replays exactly.
// Float ranges include both ends; integer ranges exclude the upper end.
class Random {
  public:
    static constexpr std::uint32_t kDefaultSeed = 20261223u;

    explicit Random(std::uint32_t seed = kDefaultSeed) { reseed(seed); }
    void reseed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    // Uniform in [min, max], both ends included; swapped ends are accepted.
    float range(float min, float max);
    // Uniform in [min, max); returns min when the range is empty.
    int range(int min, int max);
    // Uniform in [0, 1].
    float value();

  private:
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_()); }

    // mt19937 output is fixed by the standard; its distributions are not, so
    // the mapping to ranges is done here to keep runs identical everywhere.
    std::mt19937 engine_;
    std::uint32_t seed_ = kDefaultSeed;
};

}  // namespace engine
