#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Watched.h"

namespace engine {

class Canvas;

// A rectangle in canvas units, origin at the bottom left, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// Where a widget sits: anchors as fractions of the parent rectangle, a pivot,
// an offset of the pivot from the anchors and a size beyond the anchors'
// span, all in the canvas's reference units.
class RectTransform : public Component {
  public:
    Watched<glm::vec2> anchorMin{this, {0.5f, 0.5f}};
    Watched<glm::vec2> anchorMax{this, {0.5f, 0.5f}};
    Watched<glm::vec2> pivot{this, {0.5f, 0.5f}};
    Watched<glm::vec2> anchoredPosition{this, {0.0f, 0.0f}};
    Watched<glm::vec2> sizeDelta{this, {100.0f, 100.0f}};

    // The rectangle in canvas units.
    UiRect rect() const;
    // The rectangle in screen pixels (origin bottom left).
    UiRect screenRect() const;
    Canvas* canvas() const;

    // Shorthand for builders: fixed size at an anchor point.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        anchorMin = anchor;
        anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Fills the parent, inset by the given margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
        sizeDelta = {-(left + right), -(bottom + top)};
    }
};

}  // namespace engine
