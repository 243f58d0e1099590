#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Entity;
class ScrollBar;
}  // namespace engine

namespace game {

// The armoury's gun list shows a window of its rows; the scroll bar (1 = top) says which.
// Rows outside the window are hidden, so nothing hangs outside the list.
class GunListScroller : public engine::Component {
  public:
    std::vector<engine::Entity*> rows;  // the list buttons, top to bottom
    engine::ScrollBar* scrollBar = nullptr;
    engine::AudioSource* buttonClickSound = nullptr;
    int visibleRows = 7;
    float rowSpacing = 62.0f;

    void onSceneStarted() override { layout(); }
    // Places the rows for the scroll bar's value.
    void layout();
    int firstVisibleRow() const;

    void OnClickScrollUp() { scrollBy(-1); }
    void OnClickScrollDown() { scrollBy(+1); }

  private:
    void scrollBy(int rowsDown);
    int hiddenRows() const;
};

}  // namespace game
