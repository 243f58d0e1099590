#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

// Grid line i (0..kCells) in metres: finer cells in the middle where players walk, coarse far
// out where fog hides detail.
float gridCoord(int i) {
    const float t = static_cast<float>(i) / TerrainShape::kCells * 2.0f - 1.0f;  // -1..1
    return std::copysign(std::pow(std::fabs(t), 1.6f), t) * TerrainShape::kSize * 0.5f;
}

glm::vec3 gridPoint(int i, int j) {
    const float x = gridCoord(i), z = gridCoord(j);
    return {x, TerrainShape::height(x, z), z};
}

// The two triangles of cell (i, j) as grid points, seen from above counter-clockwise: a, d, c
// then a, c, b. Both start at a and hold the cell's far corner c.
using CellTriangle = std::array<glm::ivec2, 3>;
std::array<CellTriangle, 2> cellTriangles(int i, int j) {
    const glm::ivec2 a{i, j}, b{i + 1, j}, c{i + 1, j + 1}, d{i, j + 1};
    return {CellTriangle{a, d, c}, CellTriangle{a, c, b}};
}

// Builds the cells [i0, i1) x [j0, j1) as one indexed mesh that still looks faceted. A face is
// drawn with the normal and colour of its last corner, so faces share their other corners
// with their neighbours and only the last is their own: about two vertices a cell instead of
// six. The texture is laid from above everywhere; on the far steep slopes where it stretches,
// its fine grain cannot be told apart.
class GroundPatch {
  public:
    GroundPatch(int i0, int i1, int j0, int j1) : i0_(i0), j0_(j0), columns_(i1 - i0 + 1) {
        shared_.assign(static_cast<size_t>(columns_ * (j1 - j0 + 1)), kNone);
        claimed_.assign(shared_.size(), false);
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i)
                for (const CellTriangle& t : cellTriangles(i, j)) addFace(t);
    }

    engine::MeshRef build(const std::string& name) {
        mesh_->name = name;
        mesh_->recalculateBounds();
        mesh_->closed = true;  // ground is only ever seen from above
        mesh_->version = 1;
        return mesh_;
    }

  private:
    static constexpr std::uint32_t kNone = ~0u;

    void addFace(const CellTriangle& t) {
        const glm::vec3 p[3] = {gridPoint(t[0].x, t[0].y), gridPoint(t[1].x, t[1].y),
                                gridPoint(t[2].x, t[2].y)};
        const glm::vec3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        const glm::vec3 centre = (p[0] + p[1] + p[2]) / 3.0f;
        const float noise = valueNoise({centre.x * 0.13f, centre.z * 0.13f}, 0, 73u);
        const glm::vec4 colour{groundColour(centre.y, 1.0f - n.y, noise), 1.0f};
        // Turned so the cell's far corner comes last, keeping the winding.
        const glm::ivec2 far = t[0] + glm::ivec2(1, 1);
        const size_t k = t[1] == far ? 1 : 2;
        mesh_->indices.push_back(corner(t[(k + 1) % 3]));
        mesh_->indices.push_back(corner(t[(k + 2) % 3]));
        mesh_->indices.push_back(ownCorner(t[k], n, colour));
    }

    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                         const glm::vec4& colour) {
        engine::Vertex v;
        v.position = p;
        v.normal = n;
        v.uv = uv;
        v.color = colour;
        mesh_->vertices.push_back(v);
        return static_cast<std::uint32_t>(mesh_->vertices.size() - 1);
    }

    size_t slot(const glm::ivec2& g) const {
        return static_cast<size_t>((g.y - j0_) * columns_ + g.x - i0_);
    }

    // The grid point's shared vertex; what it carries only matters where it is a face's last.
    std::uint32_t corner(const glm::ivec2& g) {
        std::uint32_t& v = shared_[slot(g)];
        if (v == kNone) {
            const glm::vec3 p = gridPoint(g.x, g.y);
            v = vertex(p, {0, 1, 0}, {p.x, p.z}, {groundColour(p.y, 0.0f, 0.5f), 1.0f});
        }
        return v;
    }

    // A last corner that carries this face's normal and colour: the shared vertex the first
    // time, a copy after that.
    std::uint32_t ownCorner(const glm::ivec2& g, const glm::vec3& n, const glm::vec4& colour) {
        const std::uint32_t v = corner(g);
        if (!claimed_[slot(g)]) {
            claimed_[slot(g)] = true;
            mesh_->vertices[v].normal = n;
            mesh_->vertices[v].color = colour;
            return v;
        }
        const engine::Vertex copy = mesh_->vertices[v];
        return vertex(copy.position, n, copy.uv, colour);
    }

    int i0_, j0_, columns_;
    std::vector<std::uint32_t> shared_;
    std::vector<bool> claimed_;
    engine::MeshRef mesh_ = std::make_shared<engine::Mesh>();
};

engine::MeshRef terrainMesh() {
    return GroundPatch(0, TerrainShape::kCells, 0, TerrainShape::kCells).build("terrain");
}

engine::MeshRef terrainTile(int tileX, int tileZ) {
    constexpr int n = TerrainShape::kCells / TerrainShape::kTiles;
    return GroundPatch(tileX * n, (tileX + 1) * n, tileZ * n, (tileZ + 1) * n)
        .build(terrainTileName(tileX, tileZ));
}

// What the physics walks on: the same triangles as drawn, each grid point once, in the order
// the ground has always been given to the collision world.
engine::MeshRef terrainCollision() {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "terrain_collision";
    const int columns = TerrainShape::kCells + 1;
    for (int j = 0; j < columns; ++j)
        for (int i = 0; i < columns; ++i) {
            engine::Vertex v;
            v.position = gridPoint(i, j);
            mesh->vertices.push_back(v);
        }
    for (int j = 0; j < TerrainShape::kCells; ++j)
        for (int i = 0; i < TerrainShape::kCells; ++i)
            for (const CellTriangle& t : cellTriangles(i, j))
                for (const glm::ivec2& g : t)
                    mesh->indices.push_back(static_cast<std::uint32_t>(g.y * columns + g.x));
    mesh->recalculateBounds();
    mesh->version = 1;
    return mesh;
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

std::string terrainTileName(int tileX, int tileZ) {
    return "terrain_tile_" + std::to_string(tileX) + "_" + std::to_string(tileZ);
}

void registerTerrainArt(ArtLibrary& art) {
    art.addMesh("terrain", terrainMesh);
    art.addMesh("terrain_collision", terrainCollision);
    for (int x = 0; x < TerrainShape::kTiles; ++x)
        for (int z = 0; z < TerrainShape::kTiles; ++z)
            art.addMesh(terrainTileName(x, z), [x, z] { return terrainTile(x, z); });
    art.addMesh("lake", lakeMesh);
}

}  // namespace game::art
