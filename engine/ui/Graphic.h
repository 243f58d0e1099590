#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Watched.h"

namespace engine {

class RectTransform;

// Something drawn in a widget's rectangle (text, image). Graphics are what
// pointer hit tests find.
class Graphic : public Component {
  public:
    Watched<glm::vec4> color{this, {1.0f, 1.0f, 1.0f, 1.0f}};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

}  // namespace engine
