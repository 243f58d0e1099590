#include "game/art/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace game::art {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void MeshBuilder::triangle(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0) {
    const glm::vec3 a = at(a0), b = at(b0), c = at(c0);
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float len = glm::length(cross);
    if (len < 1e-12f) return;  // degenerate: nothing to see, and no normal to give it
    const glm::vec3 n = cross / len;
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    // Texture coordinates from the dominant plane, so procedural textures tile in metres.
    const glm::vec3 an = glm::abs(n);
    auto uvOf = [&](const glm::vec3& p) {
        if (an.y >= an.x && an.y >= an.z) return glm::vec2(p.x, p.z);
        if (an.x >= an.z) return glm::vec2(p.z, p.y);
        return glm::vec2(p.x, p.y);
    };
    for (const glm::vec3& p : {a, b, c}) {
        engine::Vertex v;
        v.position = p;
        v.normal = n;
        v.uv = uvOf(p);
        v.color = color;
        mesh_.vertices.push_back(v);
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::box(const glm::vec3& centre, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 p[8] = {
        centre + glm::vec3(-h.x, -h.y, -h.z), centre + glm::vec3(h.x, -h.y, -h.z),
        centre + glm::vec3(h.x, h.y, -h.z),   centre + glm::vec3(-h.x, h.y, -h.z),
        centre + glm::vec3(-h.x, -h.y, h.z),  centre + glm::vec3(h.x, -h.y, h.z),
        centre + glm::vec3(h.x, h.y, h.z),    centre + glm::vec3(-h.x, h.y, h.z)};
    quad(p[4], p[5], p[6], p[7]);  // +z
    quad(p[1], p[0], p[3], p[2]);  // -z
    quad(p[5], p[1], p[2], p[6]);  // +x
    quad(p[0], p[4], p[7], p[3]);  // -x
    quad(p[7], p[6], p[2], p[3]);  // +y
    quad(p[0], p[1], p[5], p[4]);  // -y
}

void MeshBuilder::cylinder(const glm::vec3& base, float r, float height, int segments,
                           float topRadius) {
    const float rt = topRadius < 0.0f ? r : topRadius;
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 d0{std::cos(a0), 0, -std::sin(a0)}, d1{std::cos(a1), 0, -std::sin(a1)};
        const glm::vec3 b0 = base + d0 * r, b1 = base + d1 * r;
        const glm::vec3 t0 = top + d0 * rt, t1 = top + d1 * rt;
        if (rt > 0.0f)
            quad(b0, b1, t1, t0);
        else
            triangle(b0, b1, top);
        if (rt > 0.0f) triangle(top, t0, t1);
        triangle(base, b1, b0);
    }
}

void MeshBuilder::cone(const glm::vec3& base, float radius, float height, int segments) {
    cylinder(base, radius, height, segments, 0.0f);
}

void MeshBuilder::tube(const glm::vec3& centre, float radius, float length, int segments) {
    const glm::mat4 saved = transform;
    transform = transform * glm::translate(glm::mat4(1.0f), centre) *
                glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
    cylinder({0, -length * 0.5f, 0}, radius, length, segments);
    transform = saved;
}

void MeshBuilder::sphere(const glm::vec3& c, float radius, int rings, int segments) {
    auto point = [&](int ring, int seg) {
        const float phi = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        const float theta = kTwoPi * static_cast<float>(seg) / static_cast<float>(segments);
        return c + radius * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                                      -std::sin(phi) * std::sin(theta));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), cc = point(r + 1, s + 1),
                            d = point(r, s + 1);
            if (r == 0)
                triangle(a, b, cc);
            else if (r == rings - 1)
                triangle(a, b, d);
            else
                quad(a, b, cc, d);
        }
}

void MeshBuilder::append(const engine::Mesh& m) {
    const glm::vec4 saved = color;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        color = a.color;
        triangle(a.position, m.vertices[m.indices[i + 1]].position,
                 m.vertices[m.indices[i + 2]].position);
    }
    color = saved;
}

engine::MeshRef MeshBuilder::build(const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>(std::move(mesh_));
    mesh_ = {};
    mesh->name = name;
    mesh->recalculateBounds();
    mesh->version = 1;
    return mesh;
}

}  // namespace game::art
