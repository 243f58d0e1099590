/*
 * Works out a widget's rectangle by resolving its ancestors' first, up to the canvas, afresh on
 * each call; screenRect() then scales the result to pixels.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* RectTransform::canvas() const {
    return entity().getComponentInParent<Canvas>();
}

UiRect RectTransform::rect() const {
    // The parent rectangle: the nearest ancestor widget, or the canvas.
    UiRect parentRect;
    // Ancestors with neither a rectangle nor a canvas are passed over, so plain grouping entities
    // do not affect the layout.
    Entity* p = entity().parent();
    while (p && !p->getComponent<RectTransform>() && !p->getComponent<Canvas>()) p = p->parent();
    if (p) {
        if (auto* c = p->getComponent<Canvas>())
            parentRect = c->rect();
        else
            parentRect = p->getComponent<RectTransform>()->rect();
    } else if (auto* c = entity().getComponent<Canvas>()) {
        return c->rect();
    }
    const glm::vec2 pMin = parentRect.min();
    const glm::vec2 pSize{parentRect.width, parentRect.height};
    const glm::vec2 aMin = pMin + anchorMin * pSize;
    const glm::vec2 aMax = pMin + anchorMax * pSize;
    // In a parent 1000 wide, anchors 0 and 1 with a sizeDelta of -40 give 960; with equal anchors
    // the size is sizeDelta itself.
    const glm::vec2 size = aMax - aMin + sizeDelta;
    const glm::vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition;
    const glm::vec2 lo = pivotPoint - size * pivot;
    return {lo.x, lo.y, size.x, size.y};
}

UiRect RectTransform::screenRect() const {
    const Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    const UiRect r = rect();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace engine
