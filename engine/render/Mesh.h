#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

// Triangles in model space. `version` goes up when the geometry changes.
// Faces are drawn flat: a triangle is lit with the normal and coloured with the colour of its
// last corner, so a faceted mesh may share its other corners with its neighbours.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    std::uint32_t version = 0;
    // Only the front of each face can ever be seen (a closed solid, or ground seen from
    // above), so faces turned away from the eye need not be drawn.
    bool closed = false;
    // The same thing without its small parts, for when they would be too small to see: the
    // largest part it leaves out measures `detailSize` (model units). Null when there is none.
    std::shared_ptr<Mesh> coarse;
    float detailSize = 0.0f;

    void recalculateBounds();
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
