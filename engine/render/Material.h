#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// How a surface looks. Shared: every renderer that holds the same material
// changes with it, so a gun skin set in the armoury shows in the mission.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    TextureRef mainTexture;
    bool unlit = false;
    bool transparent = false;
    float emission = 0.0f;
    // Beyond this distance (metres to the nearest point of a mesh) the texture is left out and
    // its mean colour taken instead: a fine grain is far under a pixel there, the mip chain
    // shows only that mean, and reading it costs the rasteriser. 0 keeps it at any distance.
    float textureFadeDistance = 0.0f;
};

using MaterialRef = std::shared_ptr<Material>;

// The world's materials by name, made once and shared by every scene.
class MaterialLibrary {
  public:
    // The material of that name, made with `color` the first time it is asked for.
    MaterialRef get(std::string_view name, glm::vec4 color = glm::vec4(1.0f));
    MaterialRef find(std::string_view name) const;
    size_t size() const { return materials_.size(); }

  private:
    std::unordered_map<std::string, MaterialRef> materials_;
};

}  // namespace engine
