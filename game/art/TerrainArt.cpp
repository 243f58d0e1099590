#include <algorithm>
#include <array>
#include <cmath>

#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Painter.h"
#include "game/art/Terrain.h"

namespace game::art {

namespace {
float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

float TerrainShape::height(float x, float z) {
    const glm::vec2 p{x, z};
    const float r = glm::length(p);
    // Gentle hills everywhere, kept low in the middle where the bases stand.
    const float hills = (fractalNoise(p / 60.0f + 10.0f, 3, 0, 71u) - 0.5f) * 10.0f;
    const float valley = 0.35f + 0.65f * smooth(40.0f, 110.0f, r);
    // Mountains rise beyond 170 m, craggier the higher they go.
    const float ridge = 1.0f - std::fabs(fractalNoise(p / 90.0f, 4, 0, 72u) * 2.0f - 1.0f);
    const float mountains = smooth(150.0f, 280.0f, r) * (40.0f + 70.0f * ridge * ridge);
    // The lake: a bowl below the water line.
    const float lake =
        1.0f - smooth(kLakeRadius * 0.4f, kLakeRadius * 1.25f, glm::distance(p, kLakeCentre));
    return hills * valley + mountains - lake * 7.0f;
}

glm::vec3 TerrainShape::normal(float x, float z) {
    const float e = 0.5f;
    const float dx = height(x + e, z) - height(x - e, z);
    const float dz = height(x, z + e) - height(x, z - e);
    return glm::normalize(glm::vec3(-dx, 2.0f * e, -dz));
}

namespace {

glm::vec3 groundColour(float h, float slope, float n) {
    const glm::vec3 sand{0.76f, 0.7f, 0.5f}, grass{0.36f, 0.52f, 0.24f},
        darkGrass{0.26f, 0.42f, 0.2f};
    const glm::vec3 rock{0.46f, 0.44f, 0.42f}, snow{0.93f, 0.95f, 0.97f};
    glm::vec3 c = glm::mix(grass, darkGrass, n);
    if (h < TerrainShape::kWaterLevel + 1.2f) c = glm::mix(sand, c, smooth(-0.4f, 0.6f, h));
    c = glm::mix(c, rock, smooth(0.55f, 0.75f, slope) * 0.9f + smooth(30.0f, 45.0f, h) * 0.7f);
    c = glm::mix(c, snow,
                 smooth(68.0f, 82.0f, h + n * 8.0f) * (1.0f - smooth(0.75f, 0.9f, slope) * 0.6f));
    return c;
}

engine::MeshRef terrainMesh() {
    // Finer cells in the middle where players walk, coarse far out where fog hides detail.
    constexpr int kCells = 96;
    const float half = TerrainShape::kSize * 0.5f;
    auto coord = [&](int i) {
        const float t = static_cast<float>(i) / kCells * 2.0f - 1.0f;  // -1..1
        return std::copysign(std::pow(std::fabs(t), 1.6f), t) * half;
    };
    MeshBuilder b;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            const float x0 = coord(i), x1 = coord(i + 1), z0 = coord(j), z1 = coord(j + 1);
            const glm::vec3 a{x0, TerrainShape::height(x0, z0), z0};
            const glm::vec3 bb{x1, TerrainShape::height(x1, z0), z0};
            const glm::vec3 c{x1, TerrainShape::height(x1, z1), z1};
            const glm::vec3 d{x0, TerrainShape::height(x0, z1), z1};
            // Seen from above, counter-clockwise: a, d, c then a, c, b.
            for (const auto& tri :
                 {std::array<glm::vec3, 3>{a, d, c}, std::array<glm::vec3, 3>{a, c, bb}}) {
                const glm::vec3 centre = (tri[0] + tri[1] + tri[2]) / 3.0f;
                const glm::vec3 n = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
                const float noise = valueNoise({centre.x * 0.13f, centre.z * 0.13f}, 0, 73u);
                b.setColor({groundColour(centre.y, 1.0f - n.y, noise), 1.0f});
                b.triangle(tri[0], tri[1], tri[2]);
            }
        }
    return b.build("terrain");
}

engine::MeshRef lakeMesh() {
    MeshBuilder b;
    b.setColor(1, 1, 1);
    const glm::vec2 c = TerrainShape::kLakeCentre;
    const float r = TerrainShape::kLakeRadius * 1.35f;
    constexpr int kSegments = 32;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
        b.triangle({c.x, TerrainShape::kWaterLevel, c.y},
                   {c.x + std::cos(a0) * r, TerrainShape::kWaterLevel, c.y - std::sin(a0) * r},
                   {c.x + std::cos(a1) * r, TerrainShape::kWaterLevel, c.y - std::sin(a1) * r});
    }
    return b.build("lake");
}

}  // namespace

void registerTerrainArt(ArtLibrary& art) {
    art.addMesh("terrain", terrainMesh);
    art.addMesh("lake", lakeMesh);
}

}  // namespace game::art
