#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

// The six planes of a view volume, for culling boxes before drawing them.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);
    // Whether any part of the box may be visible (boxes near a corner may pass).
    bool intersects(const glm::vec3& boxMin, const glm::vec3& boxMax) const;

  private:
    std::array<glm::vec4, 6> planes_;
};

// The world box around a model-space box moved by `model`.
void transformBounds(const glm::mat4& model, const glm::vec3& min, const glm::vec3& max,
                     glm::vec3& outMin, glm::vec3& outMax);

}  // namespace engine
