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
    std::string text;
    int fontSize = 28;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    // A dark rim around the letters, so a HUD text reads on snow and on sky alike
    // (alpha 0: none).
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};

    Text() { raycastTarget = false; }
};

}  // namespace engine
