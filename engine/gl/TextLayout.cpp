/*
 * Turns UTF-8 text into positioned glyph quads. layoutText() decodes the bytes, has breakLines()
 * split them into measured lines, then walks a pen along each line, working down from the top of
 * the block. Widths are measured with the same scaled advances that later move the pen, so
 * measuring and placing have to stay in step.
 */
#include "engine/gl/TextLayout.h"

#include "engine/gl/FontAtlas.h"

namespace engine {

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. For C3
// A9 the lead gives 3 and the next byte 0x29, so the result is 3 * 64 + 0x29 = 0xE9.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xE  ? 2
                    : (b >> 3) == 0x1E ? 3
                                       : -1;
        // A stray continuation byte or a sequence cut off by the end of the text costs one
        // replacement character; the check also keeps the loop below inside the string.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a possible start.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

struct Line {
    std::u32string text;
    float width = 0.0f;
};

float advanceOf(const FontAtlas& font, char32_t c, float scale) {
    return font.glyph(c).advance * scale;
}

// Breaks the text into lines no wider than `maxWidth` (when wrapping).
std::vector<Line> breakLines(const FontAtlas& font, const std::u32string& text, float scale,
                             float maxWidth, bool wrap) {
    // Starting with one line means empty text still has the height of a line.
    std::vector<Line> lines(1);
    size_t lastSpace = std::u32string::npos;  // in the current line
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastSpace = std::u32string::npos;
            continue;
        }
        Line& line = lines.back();
        const float w = advanceOf(font, c, scale);
        // A space never starts a wrap, and a character wider than the whole line is still placed
        // when the line is empty, so each character lands somewhere. With 10 pixel characters and
        // a width of 50, "ab cdef" overflows at the e: "cd" moves down, "ab" stays, and the e
        // joins "cd".
        if (wrap && c != U' ' && line.width + w > maxWidth && !line.text.empty()) {
            Line next;
            if (lastSpace != std::u32string::npos) {
                // Move the word after the last space to the next line.
                next.text = line.text.substr(lastSpace + 1);
                line.text.resize(lastSpace);
            }
            // Both widths are summed afresh because characters have moved between the lines and
            // the space at the break is gone.
            line.width = 0.0f;
            for (char32_t k : line.text) line.width += advanceOf(font, k, scale);
            for (char32_t k : next.text) next.width += advanceOf(font, k, scale);
            lines.push_back(std::move(next));
            // The moved word holds no space, so the new line has no place to break yet.
            lastSpace = std::u32string::npos;
        }
        Line& cur = lines.back();
        if (c == U' ') lastSpace = cur.text.size();
        cur.text.push_back(c);
        cur.width += w;
    }
    // Trailing spaces take no room when placing a line.
    for (Line& l : lines) {
        while (!l.text.empty() && l.text.back() == U' ') {
            l.width -= advanceOf(font, U' ', scale);
            l.text.pop_back();
        }
    }
    return lines;
}

float horizontalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return 0.0f;
        case TextAlign::Top:
        case TextAlign::Center:
        case TextAlign::Bottom:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// 0 = block at the top of the rectangle, 1 = at the bottom.
float verticalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            return 0.0f;
        case TextAlign::Left:
        case TextAlign::Center:
        case TextAlign::Right:
            return 0.5f;
        default:
            return 1.0f;
    }
}

}  // namespace

TextBlock layoutText(const FontAtlas& font, std::string_view utf8, float pixelSize,
                     const UiRect& rect, TextAlign align, bool wrap) {
    TextBlock block;
    // Glyph measures are in the pixels the font was baked at; this brings them to the size asked
    // for.
    const float scale = font.pixelHeight() > 0 ? pixelSize / font.pixelHeight() : 1.0f;
    const auto lines = breakLines(font, decodeUtf8(utf8), scale, rect.width, wrap);
    const float lineHeight = font.lineHeight() * scale;
    block.height = lineHeight * static_cast<float>(lines.size());

    // A 20 pixel block centred in a rectangle from 100 to 150 starts at 150 - 30 * 0.5 = 135. A 70
    // pixel block starts at 160, 10 pixels above the rectangle, and ends 10 below it.
    const float top = rect.y + rect.height - (rect.height - block.height) * verticalFactor(align);
    const float hf = horizontalFactor(align);
    float baseline = top - font.ascent() * scale;
    for (const Line& line : lines) {
        block.lineWidths.push_back(line.width);
        float pen = rect.x + (rect.width - line.width) * hf;
        for (char32_t c : line.text) {
            const Glyph& g = font.glyph(c);
            // Glyphs without an area, such as a space, get no quad but still move the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                // The font measures y downwards from the baseline; the screen goes up.
                block.quads.push_back({{pen + g.x0 * scale, baseline - g.y1 * scale},
                                       {pen + g.x1 * scale, baseline - g.y0 * scale},
                                       {g.u0, g.v1},
                                       {g.u1, g.v0}});
            }
            pen += g.advance * scale;
        }
        baseline -= lineHeight;
    }
    return block;
}

}  // namespace engine
