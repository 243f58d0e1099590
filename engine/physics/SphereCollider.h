/*
 * Adds a radius to Collider and reports Shape::Sphere through the shape() override.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Sphere; }
};

}  // namespace engine
