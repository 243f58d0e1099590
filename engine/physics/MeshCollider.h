#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

// The triangles of a mesh as a static surface (terrain, buildings). With `convex`
// set the mesh's hull is used instead, which may also move as a rigid body.
class MeshCollider : public Collider {
  public:
    MeshRef mesh;
    bool convex = false;
    Shape shape() const override { return Shape::Mesh; }
};

}  // namespace engine
