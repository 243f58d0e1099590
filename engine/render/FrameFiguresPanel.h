#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

class EventSystem;

// Where the frame figures (F3) are drawn, in screen pixels from the bottom-left corner: the
// first of a few places at the screen's edges that covers nothing the widgets show, else the one
// that covers least. First the left edge three tenths of the way down, which a game's HUD
// leaves to the world (its health bar and pause button above, the touch stick below); then the
// corners.
struct FrameFiguresPanel {
    static constexpr float kLineHeight = 20.0f;
    static constexpr float kWidth = 400.0f;
    static constexpr float kMargin = 6.0f;

    static UiRect place(int screenWidth, int screenHeight, size_t lines,
                        const std::vector<UiRect>& shown);
    // The rectangles of what the widgets show now, on every canvas; see-through ones, empty
    // texts and those that fill the screen (backdrops and dimmers) left out.
    static std::vector<UiRect> shownWidgets(const EventSystem& events, int screenWidth,
                                            int screenHeight);
};

}  // namespace engine
