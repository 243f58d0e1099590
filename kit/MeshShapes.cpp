#include "kit/MeshShapes.h"

namespace kit::shapes {

engine::MeshRef box(const std::string& name, glm::vec3 size, glm::vec4 color) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    const glm::vec3 h = size * 0.5f;
    // One face per axis direction, four corners each, wound counter-clockwise seen from outside.
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            engine::Vertex vx;
            vx.position = (n + u * c.x + v * c.y) * h;
            vx.normal = n;
            vx.uv = (c + 1.0f) * 0.5f;
            vx.color = color;
            mesh->vertices.push_back(vx);
        }
        // u x v == n, so (0,1,2) runs counter-clockwise around n.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    mesh->recalculateBounds();
    return mesh;
}

engine::MeshRef quad(const std::string& name, float size, glm::vec4 color) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    const float h = size * 0.5f;
    const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const glm::vec2& c : corners) {
        engine::Vertex vx;
        vx.position = {c.x * h, 0.0f, c.y * h};
        vx.normal = {0, 1, 0};
        vx.uv = (c + 1.0f) * 0.5f;
        vx.color = color;
        mesh->vertices.push_back(vx);
    }
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace kit::shapes
