#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Entity;
}

namespace kit {

// Reusable objects made from templates, so frequent things (bullet marks)
// are not created per use. A template is registered with a copy count and gets
// a registration index; each spawn takes the copy used longest ago.
class ObjectPool : public engine::Component {
  public:
    using Template = std::function<void(engine::Entity&)>;

    // Returns the registration index of the template.
    int registerObject(std::string name, Template build, int copies);
    // Places the next copy of template `index` at a pose and switches it on.
    // Null for an unknown index.
    engine::Entity* spawn(int index, glm::vec3 position, glm::quat rotation);
    int templateCount() const { return static_cast<int>(entries_.size()); }
    // Copies of a template that currently exist.
    int copies(int index) const;

    // The scene's pool, if any.
    static ObjectPool* find(engine::Engine& engine);

  private:
    struct Entry {
        std::string name;
        Template build;
        int copies = 0;
        // A copy destroyed with something it was attached to reads as null and is made again.
        std::vector<engine::Handle<engine::Entity>> objects;
        size_t next = 0;
    };
    engine::Entity& make(Entry& entry);
    std::vector<Entry> entries_;
};

}  // namespace kit
