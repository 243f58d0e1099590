/*
 * Hands out shared materials by name, so repeated requests for one name get the same object.
 */
#include "engine/render/Material.h"

namespace engine {

MaterialRef MaterialLibrary::get(std::string_view name, glm::vec4 color) {
    auto key = std::string(name);
    // An existing material keeps its own colour; the one passed in is ignored.
    if (auto it = materials_.find(key); it != materials_.end()) return it->second;
    auto m = std::make_shared<Material>();
    m->name = key;
    m->color = color;
    materials_.emplace(std::move(key), m);
    return m;
}

MaterialRef MaterialLibrary::find(std::string_view name) const {
    auto it = materials_.find(std::string(name));
    return it == materials_.end() ? nullptr : it->second;
}

}  // namespace engine
