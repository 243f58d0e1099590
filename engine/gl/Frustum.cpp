/*
 * Tests axis-aligned boxes against the six planes of a view volume, and computes the axis-aligned
 * box around a transformed one for such tests.
 */
#include "engine/gl/Frustum.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    // From -w <= x, y, z <= w in clip space; inside is positive. The planes stay unnormalised
    // because only the sign is used.
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
}

bool Frustum::intersects(const glm::vec3& lo, const glm::vec3& hi) const {
    for (const glm::vec4& p : planes_) {
        // The corner furthest along the plane's normal.
        const glm::vec3 v{p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z};
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0.0f) return false;
    }
    return true;
}

void transformBounds(const glm::mat4& model, const glm::vec3& lo, const glm::vec3& hi,
                     glm::vec3& outMin, glm::vec3& outMax) {
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const glm::vec3 half = (hi - lo) * 0.5f;
    const glm::vec3 c = glm::vec3(model * glm::vec4(centre, 1.0f));
    const glm::mat3 r(model);
    // Absolute values add up each axis's reach: a quarter turn about z takes half sizes (2, 1, 1)
    // to (1, 2, 1).
    const glm::mat3 a{glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2])};
    const glm::vec3 e = a * half;
    outMin = c - e;
    outMax = c + e;
}

}  // namespace engine
