/*
 * Builds small meshes corner by corner: a box, a flat square and a muzzle flash. Each call makes a
 * new mesh, fills in vertices and the triangles that index them, and works out the bounds last,
 * when the positions are known.
 */
#include "kit/MeshShapes.h"

#include <cmath>

namespace kit::shapes {

engine::MeshRef box(const std::string& name, glm::vec3 size, glm::vec4 color) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    const glm::vec3 h = size * 0.5f;
    // One face per axis direction, four corners each, wound counter-clockwise seen from outside.
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Any axis across the normal will do. Faces along Y take X, since Y would be parallel to
        // the normal and the cross product zero.
        const glm::vec3 u = glm::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        // Faces share no vertices, so each corner keeps its own face's flat normal; the box has 24
        // vertices and 36 indices.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            engine::Vertex vx;
            // Corners are placed on a cube from -1 to 1 and scaled by half the size. For n = +X, u
            // is +Y and v is +Z, so the first corner is (1, -1, -1) * h.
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
    // Runs along Z before X, the order that makes the triangles counter-clockwise seen from above.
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

engine::MeshRef flash(const std::string& name, float radius) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    // Adds a vertex and returns its index, ready for the triangle lists below.
    auto corner = [&](glm::vec3 p, glm::vec4 color) {
        engine::Vertex v;
        v.position = p;
        v.normal = {0, 0, 1};
        v.color = color;
        mesh->vertices.push_back(v);
        return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
    };
    // Faces take the colour of their last corner: the rays burn orange, the heart near white.
    const glm::vec4 ray{1.0f, 0.75f, 0.3f, 0.85f}, heart{1.0f, 0.97f, 0.85f, 1.0f};
    // The star stands a little beyond the muzzle, clear of the depth of the barrel's mouth.
    const glm::vec3 ahead{0.0f, 0.0f, -0.3f * radius};
    constexpr int kRays = 8;
    constexpr float kTurn = 6.2831853f;
    for (int i = 0; i < kRays; ++i) {
        const float a = kTurn * static_cast<float>(i) / kRays;
        // Long and short rays alternate: a radius of 0.065 gives 0.065 and about 0.036.
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.55f);
        const float side = radius * 0.14f;
        const glm::vec3 out{std::cos(a), std::sin(a), 0.0f};
        // The ray's direction turned a quarter circle, along which its base is widened to both
        // sides.
        const glm::vec3 across{-out.y, out.x, 0.0f};
        const auto c = corner(ahead + across * side, ray);
        const auto d = corner(ahead - across * side, ray);
        const auto tip = corner(ahead + out * reach, ray);
        mesh->indices.insert(mesh->indices.end(), {c, d, tip});
    }
    // The heart: a small disc, brightest.
    const auto centre = corner(ahead, heart);
    constexpr int kRim = 8;
    std::uint32_t first = 0, previous = 0;
    // Goes one step past the rim: the first step only records a corner, and the last reuses it to
    // close the disc, giving eight triangles from eight rim corners.
    for (int i = 0; i <= kRim; ++i) {
        const float a = kTurn * static_cast<float>(i) / kRim;
        const auto rim =
            i == kRim
                ? first
                : corner(ahead + glm::vec3(std::cos(a), std::sin(a), 0) * radius * 0.5f, heart);
        if (i == 0) first = rim;
        if (i > 0) mesh->indices.insert(mesh->indices.end(), {previous, rim, centre});
        previous = rim;
    }
    // The tongue: two crossed blades reaching forward.
    for (const glm::vec3 across : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)}) {
        const auto a = corner(ahead + across * radius * 0.25f, ray);
        const auto b = corner(ahead - across * radius * 0.25f, ray);
        // Measured from the origin and not from the star, so the tongue is exactly two radii long.
        // The blades stand at right angles, so one shows where the other is edge-on.
        const auto tip = corner({0, 0, -2.0f * radius}, ray);
        mesh->indices.insert(mesh->indices.end(), {a, b, tip});
    }
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace kit::shapes
