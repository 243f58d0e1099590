#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// The look of one scene: sky, ambient light and distance fog (day or night).
class RenderSettings : public Component {
  public:
    glm::vec3 skyColor{0.55f, 0.72f, 0.9f};
    glm::vec3 horizonColor{0.85f, 0.88f, 0.9f};
    glm::vec3 ambientColor{0.38f, 0.4f, 0.45f};
    bool fog = true;
    glm::vec3 fogColor{0.75f, 0.8f, 0.85f};
    float fogStart = 60.0f;
    float fogEnd = 400.0f;
    bool night = false;
    // Lit surfaces never go darker than their colour times this (0: no floor).
    float brightnessFloor = 0.0f;
    // A cool edge light on upright faces, so figures read against the ground at night.
    glm::vec3 rimColor{0.0f};
    // The view through a night-vision scope: green, grainy and brighter.
    bool nightVision = false;
};

}  // namespace engine
