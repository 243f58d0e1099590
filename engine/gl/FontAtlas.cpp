/*
 * Turns a TrueType file into a one-channel picture of its glyphs and a table from codepoint to
 * rectangle, pen offsets and advance. Loading reads the file, packs a fixed set of codepoint
 * ranges with stb_truetype, cuts the unused rows and only then works out texture coordinates,
 * which depend on the final height. A file that cannot be read, parsed or packed gives null
 * instead of a partly filled atlas. Lookups read only the table, so they still work after the
 * pixels are handed over.
 */
#include "engine/gl/FontAtlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/AssetDir.h"

namespace engine {

namespace {
// A run of consecutive codepoints: {0x20, 95} covers 0x20 to 0x7E.
struct Range {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1, dashes, curly quotes, bullet and ellipsis.
constexpr Range kRanges[] = {{0x20, 95},  {0xA0, 96},  {0x2013, 2},
                             {0x2018, 8}, {0x2022, 1}, {0x2026, 1}};
constexpr int kAtlasSize = 1024;
const Glyph kNoGlyph{};

// An unreadable file and an empty one both come back empty, which load() turns into null.
std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
}  // namespace

std::string defaultFontPath(bool bold) {
    // The game ships its own copy so its text lays out the same everywhere; a data
    // directory without one (a bare checkout's assets/) falls back to the system's.
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::filesystem::path shipped = AssetDir::current() / "fonts" / file;
    std::error_code ec;
    // With the error code a failed lookup answers false instead of throwing, and the system path
    // is used.
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
    return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

std::unique_ptr<FontAtlas> FontAtlas::load(const std::string& ttfPath, float pixelHeight) {
    const auto ttf = readFile(ttfPath);
    stbtt_fontinfo info;
    // The empty test comes first because stb_truetype reads the header without knowing the
    // buffer's length.
    if (ttf.empty() ||
        stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0)
        return nullptr;

    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->pixelHeight_ = pixelHeight;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->descent_ = static_cast<float>(descent) * scale;
    atlas->lineGap_ = static_cast<float>(gap) * scale;

    // Small sizes are packed smaller so the atlas stays one texture.
    const int side = pixelHeight > 40.0f ? kAtlasSize : kAtlasSize / 2;
    atlas->width_ = atlas->height_ = side;
    atlas->coverage_.assign(static_cast<size_t>(side * side), 0);

    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    // The packer writes into these arrays through the pointers set below, so they keep their size
    // until the glyph table is filled.
    for (const Range& r : kRanges) packed.emplace_back(static_cast<size_t>(r.count));
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range pr{};
        pr.font_size = pixelHeight;
        pr.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
        pr.num_chars = kRanges[i].count;
        pr.chardata_for_range = packed[i].data();
        ranges.push_back(pr);
    }
    stbtt_pack_context pc;
    // Stride 0 means tightly packed rows; the one pixel of padding keeps filtering from picking up
    // a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, atlas->coverage_.data(), side, side, 0, 1, nullptr)) return nullptr;
    // Glyphs are stored at twice their width, so a quad's size must come from the pen offsets, not
    // from the atlas rectangle.
    stbtt_PackSetOversampling(&pc, 2, 1);
    const int ok =
        stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pc);
    if (!ok) return nullptr;

    // The packer fills rows from the top; the rows below the last glyph are cut off, so the
    // atlas is only as tall as its glyphs need.
    int usedRows = 1;
    // y1 is already one past the glyph's last row, so one blank row is kept: a lowest y1 of 300
    // gives 301 rows.
    for (const auto& range : packed)
        for (const stbtt_packedchar& c : range) usedRows = std::max(usedRows, c.y1 + 1);
    atlas->height_ = std::min(side, usedRows);
    // The width is unchanged, so cutting the end of the buffer removes whole rows and moves no
    // pixel.
    atlas->coverage_.resize(static_cast<size_t>(side * atlas->height_));
    atlas->coverage_.shrink_to_fit();

    const float invU = 1.0f / static_cast<float>(atlas->width_);
    // Uses the trimmed height; dividing by the packing side would make every v too small.
    const float invV = 1.0f / static_cast<float>(atlas->height_);
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        for (int k = 0; k < kRanges[i].count; ++k) {
            const stbtt_packedchar& c = packed[i][static_cast<size_t>(k)];
            Glyph g;
            g.x0 = c.xoff;
            g.y0 = c.yoff;
            g.x1 = c.xoff2;
            g.y1 = c.yoff2;
            g.u0 = c.x0 * invU;
            g.v0 = c.y0 * invV;
            g.u1 = c.x1 * invU;
            g.v1 = c.y1 * invV;
            g.advance = c.xadvance;
            atlas->glyphs_[kRanges[i].first + static_cast<char32_t>(k)] = g;
        }
    }
    return atlas;
}

// Falls back to '?', then to an empty glyph with no advance, so callers get a valid reference for
// any codepoint; has() tells whether it was really baked.
const Glyph& FontAtlas::glyph(char32_t codepoint) const {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    if (auto it = glyphs_.find(U'?'); it != glyphs_.end()) return it->second;
    return kNoGlyph;
}

}  // namespace engine
