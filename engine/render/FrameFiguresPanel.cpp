#include "engine/render/FrameFiguresPanel.h"

#include <algorithm>

namespace engine {

UiRect FrameFiguresPanel::place(int screenWidth, int screenHeight, size_t lines) {
    const auto w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const float height = kLineHeight * static_cast<float>(lines) + 2.0f * kMargin;
    const float downFromTop = 0.3f * h + 2.0f * kMargin;
    // A window too short for the strip keeps the panel on screen, from its bottom edge up.
    const float bottom = std::max(kMargin, h - downFromTop - height);
    return {kMargin, bottom, std::min(kWidth, std::max(0.0f, w - 2.0f * kMargin)), height};
}

}  // namespace engine
