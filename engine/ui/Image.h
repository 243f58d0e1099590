#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (by name, drawn by the renderer; empty = plain colour) with a
// fill amount for bars and radial timers.
class Image : public Graphic {
  public:
    Watched<std::string> picture{this};
    Watched<bool> filled{this, false};
    Watched<FillMethod> fillMethod{this, FillMethod::Horizontal};
    Watched<float> fillAmount{this, 1.0f};
    Watched<bool> preserveAspect{this, false};
};

}  // namespace engine
