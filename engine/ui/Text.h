#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

class Text : public Graphic {
  public:
    Watched<std::string> text{this};
    Watched<int> fontSize{this, 28};
    Watched<TextAlign> alignment{this, TextAlign::Center};
    Watched<bool> bold{this, false};
    // A dark rim around the letters, so a HUD text reads on snow and on sky alike
    // (alpha 0: none).
    Watched<glm::vec4> outlineColor{this, {0.0f, 0.0f, 0.0f, 0.0f}};

    Text() { raycastTarget = false; }
};

}  // namespace engine
