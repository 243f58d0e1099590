#pragma once

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace kit::shapes {

// Simple meshes for the kit's objects until art replaces them by name.
// A box of full size `size` centred on the origin.
engine::MeshRef box(const std::string& name, glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));
// A flat square of edge `size` in the XZ plane, facing up (+Y): marks and decals.
engine::MeshRef quad(const std::string& name, float size, glm::vec4 color = glm::vec4(1.0f));

// A muzzle flash for a gun pointing along -Z from the origin: a star of light across the line of
// fire, just ahead of the origin, with a short tongue of fire along it. Long rays reach
// `radius`, the tongue twice that.
engine::MeshRef flash(const std::string& name, float radius);

}  // namespace kit::shapes
