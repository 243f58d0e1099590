#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/render/MipChain.h"

namespace {

// A grey picture whose pixel (x, y) has every channel at value(x, y).
std::vector<std::uint8_t> grey(int w, int h, int (*value)(int, int)) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) px.push_back(static_cast<std::uint8_t>(value(x, y)));
    return px;
}

struct ChainCase {
    const char* name;
    int width, height;
    std::vector<std::pair<int, int>> sizes;  // of the levels below
};
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class MipChainSizes : public ::testing::TestWithParam<ChainCase> {};

TEST_P(MipChainSizes, HalvesDownToOnePixel) {
    const ChainCase& c = GetParam();
    const auto px = grey(c.width, c.height, [](int, int) { return 200; });
    const auto levels = engine::mipLevelsBelow(c.width, c.height, 4, px.data());
    ASSERT_EQ(levels.size(), c.sizes.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].width, c.sizes[i].first) << i;
        EXPECT_EQ(levels[i].height, c.sizes[i].second) << i;
        ASSERT_EQ(levels[i].pixels.size(),
                  static_cast<size_t>(levels[i].width * levels[i].height * 4));
        for (std::uint8_t v : levels[i].pixels) ASSERT_EQ(v, 200) << "a flat picture stays flat";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, MipChainSizes,
                         ::testing::Values(ChainCase{"Square", 8, 8, {{4, 4}, {2, 2}, {1, 1}}},
                                           ChainCase{"Wide", 8, 2, {{4, 1}, {2, 1}, {1, 1}}},
                                           ChainCase{"OddSides", 5, 3, {{2, 1}, {1, 1}}},
                                           ChainCase{"OnePixel", 1, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MipChain, EachPixelIsTheMeanOfTheBlockAbove) {
    // 0 and 255 in a checkerboard average to mid grey (rounded); a 4x2 with a bright right half
    // keeps its halves apart on the first level.
    const auto checker = grey(2, 2, [](int x, int y) { return (x + y) % 2 ? 255 : 0; });
    const auto one = engine::mipLevelsBelow(2, 2, 4, checker.data());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].pixels[0], 128);

    const auto halves = grey(4, 2, [](int x, int) { return x < 2 ? 10 : 250; });
    const auto levels = engine::mipLevelsBelow(4, 2, 4, halves.data());
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].pixels[0], 10);
    EXPECT_EQ(levels[0].pixels[4], 250);
    EXPECT_EQ(levels[1].pixels[0], 130);
}

TEST(MipChain, AnOddSideSharesItsLastRowByArea) {
    // Three rows (bottom first), the top one lit: the one row below covers all three, a third
    // each; dropping the last row would lose it.
    const std::vector<std::uint8_t> rows = {0, 0, 255};
    const auto one = engine::mipLevelsBelow(1, 3, 1, rows.data());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].pixels[0], 85);
    // Five columns to two: the lit middle one is split between them.
    const std::vector<std::uint8_t> columns = {0, 0, 250, 0, 0};
    const auto two = engine::mipLevelsBelow(5, 1, 1, columns.data());
    ASSERT_EQ(two[0].pixels.size(), 2u);
    EXPECT_EQ(two[0].pixels[0], 50);
    EXPECT_EQ(two[0].pixels[1], 50);
}

TEST(MipChain, OneChannelCoverageHalvesByItsOwnBytes) {
    // A font's coverage, one byte a pixel: the left column lit.
    const std::vector<std::uint8_t> coverage = {255, 0, 255, 0};
    const auto levels = engine::mipLevelsBelow(2, 2, 1, coverage.data());
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(levels[0].pixels.size(), 1u);
    EXPECT_EQ(levels[0].pixels[0], 128);
}

TEST(MipChain, NothingToHalveGivesNoLevels) {
    EXPECT_TRUE(engine::mipLevelsBelow(0, 4, 4, nullptr).empty());
    EXPECT_TRUE(engine::mipLevelsBelow(4, 4, 4, nullptr).empty());
}

}  // namespace
