#pragma once

#include <glm/glm.hpp>
#include <string>

namespace game::art {

// The shape of the land every outdoor level stands on: a flat-ish valley for
// the bases, rolling hills, a ring of mountains and a lake. Colliders and the
// terrain mesh both read this, so what is seen is what is walked on.
struct TerrainShape {
    static constexpr float kSize = 640.0f;  // metres a side, centred on the origin
    static constexpr float kWaterLevel = -1.2f;
    static constexpr glm::vec2 kLakeCentre{70.0f, -60.0f};
    static constexpr float kLakeRadius = 38.0f;
    static constexpr int kCells = 96;  // grid cells a side
    // Tiles a side: the ground is drawn tile by tile, so what is out of view is skipped.
    static constexpr int kTiles = 8;
    static_assert(kCells % kTiles == 0);

    static float height(float x, float z);
    static glm::vec3 normal(float x, float z);
};

// The art library's name of one tile of the ground (0 <= tileX, tileZ < kTiles, from -x, -z).
std::string terrainTileName(int tileX, int tileZ);

}  // namespace game::art
