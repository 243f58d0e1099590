#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Button;
class Entity;
class ScrollBar;
}  // namespace engine

namespace game {

// The armoury's gun list shows a window of its rows; the scroll bar (1 = top) says which.
// Rows outside the window are hidden, so nothing hangs outside the list. The wheel and the
// keyboard's focus scroll it too.
class GunListScroller : public engine::Component {
  public:
    std::vector<engine::Entity*> rows;  // the list buttons, top to bottom
    engine::ScrollBar* scrollBar = nullptr;
    engine::AudioSource* buttonClickSound = nullptr;
    int visibleRows = 7;
    float rowSpacing = 62.0f;

    void onSceneStarted() override;
    // The mouse wheel scrolls the list a row a step.
    void update() override;
    // Places the rows for the scroll bar's value.
    void layout();
    int firstVisibleRow() const;

    void OnClickScrollUp() { scrollBy(-1); }
    void OnClickScrollDown() { scrollBy(+1); }

    // The keys moving the focus off the window's first or last row scroll the list and
    // give the focus to the row that came into view; null where no scrolling is needed.
    engine::Button* focusBeyondRow(int row, glm::vec2 step);

  private:
    void scrollBy(int rowsDown);
    int hiddenRows() const;
};

}  // namespace game
