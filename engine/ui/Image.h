#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (by name, drawn by the renderer; empty = plain colour) with a
// fill amount for bars and radial timers.
class Image : public Graphic {
  public:
    std::string picture;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

}  // namespace engine
