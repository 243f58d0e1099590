/*
 * Checks the bounds of integer and float ranges, and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace {

TEST(Random, IntegerRangesExcludeTheUpperEnd) {
    engine::Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(0, 2));
    // With 2000 draws from two values, missing one by chance is practically impossible.
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
    }
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its lower end";
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    engine::Random r(2);
    // Starts reversed so that the first draw replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Each margin of 0.01 is 1/400 of the span of 4, so about 50 of the 20000 draws should land in
    // it.
    EXPECT_LT(lo, -1.49f);
    EXPECT_GT(hi, 2.49f);
    EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
    const float swapped = r.range(2.0f, 1.0f);
    EXPECT_GE(swapped, 1.0f);
    EXPECT_LE(swapped, 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    engine::Random a(77), b(77), c(78);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        ASSERT_EQ(x, b.range(0, 1000));
        // Different seeds may agree on single draws, so one difference in the hundred is enough.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    // By now a is 100 draws along; reseeding must bring it back to the start.
    a.reseed(77);
    engine::Random fresh(77);
    EXPECT_EQ(a.range(0, 1 << 30), fresh.range(0, 1 << 30));
}

}  // namespace
