/*
 * Checks the way of a text from bytes to placed quads: decoding UTF-8, baking a font atlas and
 * laying out lines in a rectangle. The layout tests share one atlas baked at 32, so a text of size
 * 32 is drawn at the baked scale and other sizes are scaled from it. Where the font cannot be
 * loaded, the fixture skips before a test body can reach the shared atlas. Expected positions are
 * worked out from the line widths and height that the layout reports, not from fixed font metrics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "engine/gl/FontAtlas.h"
#include "engine/gl/TextLayout.h"

namespace {

// One atlas for the whole suite: baking the font takes a moment.
const engine::FontAtlas& font() {
    // Built at the first call and kept for the rest of the run. It is null when the font cannot be
    // loaded, so call this only from tests whose fixture is TextLayoutTest or derives from it.
    static std::unique_ptr<engine::FontAtlas> atlas =
        engine::FontAtlas::load(engine::defaultFontPath(false), 32.0f);
    return *atlas;
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A throwaway load at a small size, just to learn whether the font is there. A skip in
        // SetUp keeps the test body from running.
        if (!engine::FontAtlas::load(engine::defaultFontPath(false), 12.0f))
            GTEST_SKIP() << "the DejaVu font is not installed";
    }
};

// The three bytes E2 80 99 carry the bits 2, 00 and 19, which make U+2019; the pair C3 A9 makes
// U+00E9.
TEST(Utf8, DecodesTheGamesTypography) {
    EXPECT_EQ(engine::decodeUtf8("A\xE2\x80\x99s \xE2\x80\x9Cok\xE2\x80\x9D \xC3\xA9"),
              std::u32string(U"A\u2019s \u201Cok\u201D \u00E9"));
}

// Each byte of a sequence cut short gives its own U+FFFD, so E2 80 at the end gives two. After C3
// the bracket is no continuation byte, so it is kept as a character and not swallowed.
TEST(Utf8, BrokenSequencesBecomeReplacementCharacters) {
    EXPECT_EQ(engine::decodeUtf8("a\xE2\x80"), std::u32string(U"a\uFFFD\uFFFD"));
    EXPECT_EQ(engine::decodeUtf8("\xC3(b"), std::u32string(U"\uFFFD(b"));
}

TEST_F(TextLayoutTest, AtlasHoldsTheCharactersTextsUse) {
    for (char32_t c : {U'A', U'z', U'0', U'\u2019', U'\u201C', U'\u2026', U'\u00E9'})
        EXPECT_TRUE(font().has(c)) << static_cast<unsigned>(c);
    EXPECT_FALSE(font().has(U'\u4E2D'));
    EXPECT_GT(font().glyph(U'\u4E2D').advance, 0.0f) << "unknown characters draw as '?'";
    // The atlas is not empty: glyphs were rasterised into it.
    int covered = 0;
    for (auto v : font().coverage()) covered += v > 0;
    EXPECT_GT(covered, 1000);
}

// The sizes the widgets bake. The atlas is cut below its last glyph: every glyph must still lie
// inside it, and the cut must not leave a band of empty rows.
class AtlasSizeTest : public ::testing::TestWithParam<float> {};

TEST_P(AtlasSizeTest, IsOnlyAsTallAsItsGlyphsAndGivesThePixelsAway) {
    // This suite does not share the fixture above and asks for another font path, so it needs its
    // own skip.
    auto atlas = engine::FontAtlas::load(engine::defaultFontPath(true), GetParam());
    if (!atlas) GTEST_SKIP() << "the DejaVu font is not installed";
    ASSERT_EQ(atlas->coverage().size(), static_cast<size_t>(atlas->width() * atlas->height()));
    EXPECT_LT(atlas->height(), atlas->width());
    float lowest = 0.0f;
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        const engine::Glyph& g = atlas->glyph(c);
        EXPECT_GE(g.v0, 0.0f) << static_cast<char>(c);
        EXPECT_LE(g.v1, 1.0f) << static_cast<char>(c);
        // v grows down the atlas, so the largest v1 marks the bottom of the lowest glyph.
        lowest = std::max(lowest, g.v1);
    }
    // In rows: the lowest glyph seen must end within two font sizes of the atlas's bottom, which
    // is 44 rows at size 22. The slack leaves room for glyphs outside ASCII, which the loop does
    // not visit.
    EXPECT_GT(lowest * static_cast<float>(atlas->height()),
              static_cast<float>(atlas->height()) - 2.0f * GetParam());
    const auto pixels = atlas->takeCoverage();
    // The pixels are moved out, yet width and height must go on describing them, as whoever takes
    // the pixels needs both.
    EXPECT_EQ(pixels.size(), static_cast<size_t>(atlas->width() * atlas->height()));
    EXPECT_TRUE(atlas->coverage().empty());
    EXPECT_GT(atlas->glyph(U'W').advance, 0.0f) << "the metrics stay";
}

INSTANTIATE_TEST_SUITE_P(WidgetSizes, AtlasSizeTest, ::testing::Values(22.0f, 40.0f, 72.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // A test name may not hold a dot, so 22.0 is cut to an int and
                             // becomes 22px. Sizes that differ only in their fraction would clash.
                             return std::to_string(static_cast<int>(info.param)) + "px";
                         });

TEST_F(TextLayoutTest, GlyphsStayInsideTheirAtlasAndSpacesDrawNothing) {
    const auto block =
        engine::layoutText(font(), "Hi there", 32.0f, {0, 0, 1000, 100}, engine::TextAlign::Left);
    // Eight characters less the one space.
    EXPECT_EQ(block.quads.size(), 7u);
    for (const auto& q : block.quads) {
        EXPECT_GE(q.uvMin.x, 0.0f);
        EXPECT_LE(q.uvMax.x, 1.0f);
        EXPECT_LT(q.min.x, q.max.x);
        EXPECT_LT(q.min.y, q.max.y) << "screen y grows upwards";
    }
}

struct AlignCase {
    const char* name;
    engine::TextAlign align;
    float expectLeft;  // 0 = flush left, 0.5 centred, 1 flush right (of the free space)
    float expectTop;   // 0 = at the top, 1 at the bottom
};

// GoogleTest finds this by argument type and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

// TextLayoutTest already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Alignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheLineInTheRectangle) {
    const engine::UiRect r{100, 200, 600, 300};
    const auto block = engine::layoutText(font(), "Mission", 32.0f, r, GetParam().align);
    ASSERT_FALSE(block.quads.empty());
    // Each bound starts far beyond the rectangle on the wrong side, so the first quad replaces it.
    float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
    for (const auto& q : block.quads) {
        left = std::min(left, q.min.x);
        right = std::max(right, q.max.x);
        top = std::max(top, q.max.y);
        bottom = std::min(bottom, q.min.y);
    }
    const float freeX = r.width - block.lineWidths[0];
    EXPECT_NEAR(left - r.x, freeX * GetParam().expectLeft, 4.0f);
    const float freeY = r.height - block.height;
    // The block's top edge sits at rect top minus the free space share; glyphs sit inside it.
    const float blockTop = r.y + r.height - freeY * GetParam().expectTop;
    EXPECT_LE(top, blockTop + 1.0f);
    EXPECT_GE(bottom, blockTop - block.height - 1.0f);
    EXPECT_LE(right, r.x + r.width + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Aligns, Alignment,
    ::testing::Values(AlignCase{"TopLeft", engine::TextAlign::TopLeft, 0, 0},
                      AlignCase{"Center", engine::TextAlign::Center, 0.5f, 0.5f},
                      AlignCase{"BottomRight", engine::TextAlign::BottomRight, 1, 1},
                      AlignCase{"Top", engine::TextAlign::Top, 0.5f, 0},
                      AlignCase{"Left", engine::TextAlign::Left, 0, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextLayoutTest, WrapsAtSpacesToFitTheWidth) {
    const engine::UiRect r{0, 0, 200, 400};
    const auto block = engine::layoutText(font(), "Kill five enemies and destroy the gunship",
                                          32.0f, r, engine::TextAlign::TopLeft);
    ASSERT_GT(block.lineWidths.size(), 2u);
    for (float w : block.lineWidths) EXPECT_LE(w, r.width + 0.5f);
    for (const auto& q : block.quads) EXPECT_LE(q.max.x, r.width + 2.0f);
}

TEST_F(TextLayoutTest, NewlinesBreakLinesAndAWordTooLongIsBroken) {
    const auto two = engine::layoutText(font(), "one\ntwo", 32.0f, {0, 0, 1000, 200},
                                        engine::TextAlign::TopLeft);
    EXPECT_EQ(two.lineWidths.size(), 2u);
    // There is no space to wrap at, so the word itself has to be split to keep within 100.
    const auto longWord = engine::layoutText(font(), "Supercalifragilistic", 32.0f,
                                             {0, 0, 100, 400}, engine::TextAlign::TopLeft);
    EXPECT_GT(longWord.lineWidths.size(), 2u);
    for (float w : longWord.lineWidths) EXPECT_LE(w, 100.5f);
}

TEST_F(TextLayoutTest, SizeScalesTheGlyphs) {
    // Wide enough that the word stays on one line at size 64; if it wrapped, lineWidths[0] would
    // hold only a part of it.
    const engine::UiRect r{0, 0, 2000, 400};
    const auto small = engine::layoutText(font(), "Armoury", 16.0f, r, engine::TextAlign::Left);
    const auto large = engine::layoutText(font(), "Armoury", 64.0f, r, engine::TextAlign::Left);
    EXPECT_NEAR(large.lineWidths[0], small.lineWidths[0] * 4.0f, 1.0f);
}

}  // namespace
