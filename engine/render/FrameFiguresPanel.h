#pragma once

#include <cstddef>

#include "engine/ui/RectTransform.h"

namespace engine {

// Where the frame figures (F3) are drawn, in screen pixels from the bottom-left corner: at the
// left edge, starting three tenths of the way down. A game's HUD keeps its health bar and pause
// button in the top-left corner and the touch stick in the bottom-left one; the strip between
// them shows only the world.
struct FrameFiguresPanel {
    static constexpr float kLineHeight = 20.0f;
    static constexpr float kWidth = 400.0f;
    static constexpr float kMargin = 6.0f;

    static UiRect place(int screenWidth, int screenHeight, size_t lines);
};

}  // namespace engine
