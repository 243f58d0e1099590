/*
 * Checks that a font shelf can drop the fonts nobody took and still bake one on a later request,
 * complete with coverage and mipmaps.
 */
#include <gtest/gtest.h>

#include "engine/gl/FontShelf.h"

namespace {

TEST(FontShelf, FontsNoOneTookGoAndAreBakedAgainWhenAskedForLater) {
    if (!engine::FontAtlas::load(engine::defaultFontPath(false), 12.0f))
        GTEST_SKIP() << "the DejaVu font is not installed";
    engine::FontShelf shelf;
    const engine::BakedFont title = shelf.take(false, 72);
    ASSERT_NE(title.atlas, nullptr);
    EXPECT_FALSE(title.coverage.empty());

    // The shelf starts with each bucket for both values of the flag; the one taken above is not
    // counted.
    EXPECT_EQ(shelf.letGoOfUntaken(), static_cast<int>(2 * engine::kFontBuckets.size()) - 1);
    EXPECT_EQ(shelf.letGoOfUntaken(), 0) << "nothing is left to let go";

    // One that went is baked by whoever asks, whole.
    const engine::BakedFont later = shelf.take(true, 40);
    ASSERT_NE(later.atlas, nullptr);
    EXPECT_EQ(later.coverage.size(), static_cast<size_t>(later.atlas->width()) *
                                         static_cast<size_t>(later.atlas->height()));
    EXPECT_FALSE(later.mips.empty());
}

}  // namespace
