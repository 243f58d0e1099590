#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A strip through world points: tracer streaks, laser lines.
class LineRenderer : public Component {
  public:
    std::vector<glm::vec3> points;
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    glm::vec4 startColor{1.0f, 0.9f, 0.6f, 1.0f};
    glm::vec4 endColor{1.0f, 0.9f, 0.6f, 0.0f};
};

}  // namespace engine
