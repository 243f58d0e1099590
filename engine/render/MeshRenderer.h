#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Draws a mesh with a material at its entity's transform.
class MeshRenderer : public Component {
  public:
    MeshRef mesh;
    MaterialRef material;
    bool castShadows = true;
    bool visible = true;
};

}  // namespace engine
