/*
 * Keeps no scroll position of its own: the first row is worked out from the bar's value each time.
 * Wheel, buttons and keyboard focus all go through scrollBy, which writes the bar and then calls
 * layout. The rows must be in place before onSceneStarted, which hooks up their buttons.
 */
#include "game/armoury/GunListScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"

namespace game {

// Also the highest possible first row: 10 rows in a window of 7 give 3.
int GunListScroller::hiddenRows() const {
    return std::max(0, static_cast<int>(rows.size()) - visibleRows);
}

// Rounding to the nearest row absorbs the float error of values set by scrollBy. With 3 hidden
// rows, 0.5 gives 1.5 and so row 2.
int GunListScroller::firstVisibleRow() const {
    const float value = scrollBar ? scrollBar->value() : 1.0f;
    return static_cast<int>(std::lround((1.0f - value) * static_cast<float>(hiddenRows())));
}

void GunListScroller::layout() {
    const int first = firstVisibleRow();
    // Centres the window on zero: 7 rows spaced 62 apart run from 186 down to -186.
    const float top =
        (static_cast<float>(std::min<int>(visibleRows, static_cast<int>(rows.size()))) - 1.0f) *
        0.5f * rowSpacing;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        engine::Entity* row = rows[static_cast<size_t>(i)];
        if (!row) continue;
        const int slot = i - first;
        const bool visible = slot >= 0 && slot < visibleRows;
        row->setActive(visible);
        if (auto* rt = row->getComponent<engine::RectTransform>(); rt && visible)
            rt->anchoredPosition = {rt->anchoredPosition->x,
                                    top - static_cast<float>(slot) * rowSpacing};
    }
}

void GunListScroller::onSceneStarted() {
    layout();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (auto* b = rows[static_cast<size_t>(i)]
                          ? rows[static_cast<size_t>(i)]->getComponent<engine::Button>()
                          : nullptr)
            b->focusBeyond = [this, i](glm::vec2 step) { return focusBeyondRow(i, step); };
}

void GunListScroller::update() {
    const float wheel = input().wheel();
    if (wheel != 0.0f) scrollBy(wheel > 0.0f ? -1 : +1);
}

engine::Button* GunListScroller::focusBeyondRow(int row, glm::vec2 step) {
    const int rowsDown = step.y < -0.5f ? 1 : step.y > 0.5f ? -1 : 0;
    const int next = row + rowsDown;
    if (rowsDown == 0 || next < 0 || next >= static_cast<int>(rows.size()) ||
        !rows[static_cast<size_t>(next)])
        return nullptr;
    const int first = firstVisibleRow();
    if (next >= first && next < first + visibleRows) return nullptr;
    // Scrolls before returning the button, so its row is already active when it takes the focus.
    // Going down from row 6 of a window starting at 0 moves the start to 1.
    scrollBy(rowsDown);
    return rows[static_cast<size_t>(next)]->getComponent<engine::Button>();
}

void GunListScroller::scrollBy(int rowsDown) {
    if (buttonClickSound) buttonClickSound->play();
    // With no hidden rows the division below would be by zero.
    if (!scrollBar || hiddenRows() == 0) return;
    const int first = std::clamp(firstVisibleRow() + rowsDown, 0, hiddenRows());
    scrollBar->setValue(1.0f - static_cast<float>(first) / static_cast<float>(hiddenRows()));
    layout();
}

}  // namespace game
