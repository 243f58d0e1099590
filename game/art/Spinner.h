#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game::art {

// Turns its entity about a local axis on game time: rotors, radar dishes, fans.
class Spinner : public engine::Component {
  public:
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 720.0f;

    void update() override;
};

}  // namespace game::art
