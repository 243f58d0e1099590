#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

// The root of a widget tree. Widgets are laid out in a reference resolution
// and scaled to the screen, matching width and height by `matchWidthOrHeight`
// (0 = width, 1 = height) so layouts hold on any aspect.
class Canvas : public Component {
  public:
    Watched<glm::vec2> referenceResolution{this, {1280.0f, 720.0f}};
    Watched<float> matchWidthOrHeight{this, 0.5f};
    // The whole reference rectangle stays on screen at any shape of window: the scale is the
    // smaller of width and height against the reference (the match blend is used when off).
    Watched<bool> fitReference{this, true};
    Watched<int> sortingOrder{this, 0};

    float scaleFactor() const;
    // The canvas's own rectangle in canvas units: the whole screen.
    UiRect rect() const;

    // Graphics in drawing order: parents before children, earlier siblings first.
    std::vector<Graphic*> drawOrder() const;
    // The topmost raycast target under a screen point, or null.
    Graphic* hitTest(glm::vec2 screenPoint) const;

    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
