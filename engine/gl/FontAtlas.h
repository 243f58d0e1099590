#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a baked font. Offsets are pixels from the pen on the baseline,
// y growing downwards as in the font; uv are atlas coordinates 0..1.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

// A TrueType font baked at one pixel height into a one-channel coverage atlas.
// Holds Latin-1 plus the typographic quotes, dashes and ellipsis the game's
// texts use; anything else draws as '?'.
class FontAtlas {
  public:
    // Null when the file cannot be read or is not a font.
    static std::unique_ptr<FontAtlas> load(const std::string& ttfPath, float pixelHeight);

    const Glyph& glyph(char32_t codepoint) const;
    bool has(char32_t codepoint) const { return glyphs_.count(codepoint) > 0; }
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    // Hands the pixels over (to the GPU copy) and keeps only the glyphs' metrics.
    std::vector<std::uint8_t> takeCoverage() { return std::move(coverage_); }

  private:
    float pixelHeight_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The font files the widgets use: the game's own copy, else the system's.
std::string defaultFontPath(bool bold);

}  // namespace engine
