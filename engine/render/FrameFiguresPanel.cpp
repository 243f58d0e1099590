/*
 * Chooses a spot for the frame figures that hides as little of the interface as possible.
 * shownWidgets gathers the rectangles of visible widgets, and place scores six candidate spots by
 * the area those rectangles cover. Both work in screen pixels with y growing upwards, and must be
 * given the same screen size to agree.
 */
#include "engine/render/FrameFiguresPanel.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

float overlapArea(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides must be positive: two negative gaps would otherwise multiply into a false
    // overlap.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

}  // namespace

UiRect FrameFiguresPanel::place(int screenWidth, int screenHeight, size_t lines,
                                const std::vector<UiRect>& shown) {
    const auto w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // A window 300 wide narrows the panel to 288, leaving a margin on each side.
    const float width = std::min(kWidth, std::max(0.0f, w - 2.0f * kMargin));
    const float height = kLineHeight * static_cast<float>(lines) + 2.0f * kMargin;
    const float left = kMargin, right = std::max(kMargin, w - width - kMargin);
    const float top = std::max(kMargin, h - height - kMargin), bottom = kMargin;
    // A window too short for the strip keeps the panel on screen, from its bottom edge up.
    const float strip = std::max(kMargin, h - (0.3f * h + 2.0f * kMargin) - height);
    // Listed in order of preference. In a window 1000 high, three lines make a panel 72 high, with
    // strip at 616 and top at 922.
    const std::array<UiRect, 6> places = {{{left, strip, width, height},
                                           {left, top, width, height},
                                           {left, bottom, width, height},
                                           {right, bottom, width, height},
                                           {right, top, width, height},
                                           {right, strip, width, height}}};
    const UiRect* best = &places[0];
    float least = std::numeric_limits<float>::max();
    for (const UiRect& p : places) {
        float covered = 0.0f;
        // Widgets that overlap each other are each counted in full.
        for (const UiRect& s : shown) covered += overlapArea(p, s);
        // The strict comparison leaves ties with the earlier, preferred place.
        if (covered < least) {
            least = covered;
            best = &p;
        }
        // Nothing can beat zero cover, so later places need no scoring.
        if (covered <= 0.0f) break;
    }
    return *best;
}

std::vector<UiRect> FrameFiguresPanel::shownWidgets(const EventSystem& events, int screenWidth,
                                                    int screenHeight) {
    std::vector<UiRect> out;
    const auto w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    for (const Canvas* canvas : events.canvasesTopFirst()) {
        if (!canvas->isActiveAndEnabled()) continue;
        for (const Graphic* g : canvas->drawOrder()) {
            const RectTransform* rt = g->rectTransform();
            if (!rt || g->color->a < 0.05f) continue;
            if (const auto* t = dynamic_cast<const Text*>(g); t && t->text->empty()) continue;
            const UiRect r = rt->screenRect();
            // Both sides must reach nine tenths: on 1920 by 1080, at least 1728 by 972. A
            // full-width bar of little height therefore still counts.
            if (r.width >= 0.9f * w && r.height >= 0.9f * h) continue;
            out.push_back(r);
        }
    }
    return out;
}

}  // namespace engine
