#pragma once

#include <glm/glm.hpp>

namespace game {

// A step from `from` towards `to` of at most `maxStep`, never past `to`.
inline glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length < 1e-6f) return to;
    return from + d / length * maxStep;
}

// Turns `t` to face `target` about the vertical only, so a figure standing upright stays upright.
template <typename TransformT>
void faceFlat(TransformT& t, glm::vec3 target) {
    target.y = t.position().y;
    if (glm::length(target - t.position()) > 1e-4f) t.lookAt(target);
}

}  // namespace game
