#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class MeshRenderer;

// A light. A directional light shines along its entity's forward.
class Light : public Component {
  public:
    enum class Type { Directional, Point };
    Type type = Type::Directional;
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    float range = 10.0f;
    // When set, the light shines only while that renderer is shown (a muzzle flash).
    const MeshRenderer* shownWith = nullptr;
};

}  // namespace engine
