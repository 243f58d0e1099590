#include "game/armoury/GunListScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollBar.h"

namespace game {

int GunListScroller::hiddenRows() const {
    return std::max(0, static_cast<int>(rows.size()) - visibleRows);
}

int GunListScroller::firstVisibleRow() const {
    const float value = scrollBar ? scrollBar->value() : 1.0f;
    return static_cast<int>(std::lround((1.0f - value) * static_cast<float>(hiddenRows())));
}

void GunListScroller::layout() {
    const int first = firstVisibleRow();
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
            rt->anchoredPosition.y = top - static_cast<float>(slot) * rowSpacing;
    }
}

void GunListScroller::scrollBy(int rowsDown) {
    if (buttonClickSound) buttonClickSound->play();
    if (!scrollBar || hiddenRows() == 0) return;
    const int first = std::clamp(firstVisibleRow() + rowsDown, 0, hiddenRows());
    scrollBar->setValue(1.0f - static_cast<float>(first) / static_cast<float>(hiddenRows()));
    layout();
}

}  // namespace game
