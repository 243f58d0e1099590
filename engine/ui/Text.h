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

    Text() { raycastTarget = false; }
};

}  // namespace engine
