#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

class FontAtlas;

// One glyph placed on screen: pixels with the origin at the bottom left.
struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    std::vector<float> lineWidths;  // pixels
    float height = 0.0f;            // of all lines, pixels
};

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// Lays text out in a screen rectangle at `pixelSize`: lines break at '\n' and
// wrap at spaces (a word longer than the line is broken where it overflows),
// then each line is placed by the alignment. Text that is taller than the
// rectangle overflows it evenly as the vertical alignment says.
TextBlock layoutText(const FontAtlas& font, std::string_view utf8, float pixelSize,
                     const UiRect& rect, TextAlign align, bool wrap = true);

}  // namespace engine
