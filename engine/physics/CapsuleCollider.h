#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule: `height` from the bottom of the lower cap to the top of the upper one.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    Shape shape() const override { return Shape::Capsule; }
};

}  // namespace engine
