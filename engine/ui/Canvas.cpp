/*
 * Fits a canvas to the screen and finds the graphic under a point. Drawing and hit testing share
 * one depth-first walk of the entity tree, so the last graphic in draw order is hit first. Nothing
 * is cached here: each call reads the current screen and tree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {

float Canvas::scaleFactor() const {
    const Screen& s = engine().screen();
    if (referenceResolution->x <= 0 || referenceResolution->y <= 0) return 1.0f;
    // The smaller ratio keeps the whole reference area on screen.
    if (fitReference)
        return std::min(static_cast<float>(s.width) / referenceResolution->x,
                        static_cast<float>(s.height) / referenceResolution->y);
    // Blend in log space so that doubling width and halving height cancel out.
    const float w = std::log2(static_cast<float>(s.width) / referenceResolution->x);
    const float h = std::log2(static_cast<float>(s.height) / referenceResolution->y);
    // With a 1920x1080 reference, a 3840x1080 screen gives w = 1 and h = 0, so a match of 0.5
    // yields 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * matchWidthOrHeight);
}

UiRect Canvas::rect() const {
    const Screen& s = engine().screen();
    const float f = scaleFactor();
    return {0.0f, 0.0f, static_cast<float>(s.width) / f, static_cast<float>(s.height) / f};
}

namespace {
void collect(const Entity& e, std::vector<Graphic*>& out) {
    if (!e.activeInHierarchy()) return;
    for (Graphic* g : e.getComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    // Children come after their parent, even when its own graphics are disabled; an inactive
    // entity drops its whole subtree.
    for (Transform* c : e.transform().children()) collect(c->entity(), out);
}
}  // namespace

std::vector<Graphic*> Canvas::drawOrder() const {
    std::vector<Graphic*> out;
    collect(entity(), out);
    return out;
}

Graphic* Canvas::hitTest(glm::vec2 p) const {
    auto order = drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        RectTransform* rt = g->rectTransform();
        if (rt && rt->screenRect().contains(p)) return g;
    }
    return nullptr;
}

void Canvas::onEnabled() {
    engine().events().addCanvas(this);
}
void Canvas::onDisabled() {
    engine().events().removeCanvas(this);
}

}  // namespace engine
