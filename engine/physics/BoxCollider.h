#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths) in the entity's local space.
class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.0f};
    Shape shape() const override { return Shape::Box; }
};

}  // namespace engine
