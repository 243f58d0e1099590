#pragma once

#include <glm/glm.hpp>

namespace game::art {

// The shape of the land every outdoor level stands on: a flat-ish valley for
// the bases, rolling hills, a ring of mountains and a lake. Colliders and the
// terrain mesh both read this, so what is seen is what is walked on.
struct TerrainShape {
    static constexpr float kSize = 640.0f;  // metres a side, centred on the origin
    static constexpr float kWaterLevel = -1.2f;
    static constexpr glm::vec2 kLakeCentre{70.0f, -60.0f};
    static constexpr float kLakeRadius = 38.0f;

    static float height(float x, float z);
    static glm::vec3 normal(float x, float z);
};

}  // namespace game::art
