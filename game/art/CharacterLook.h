#pragma once

#include <glm/glm.hpp>
#include <string>

namespace game::art {

// The colours of a figure; each look gets its own set of part meshes.
struct CharacterLook {
    std::string name;
    glm::vec4 shirt;
    glm::vec4 trousers;
    glm::vec4 skin;
    glm::vec4 headgear;
    bool helmet = true;
    bool vest = true;
};

// "enemy", "commando", "officer", "prisoner", "king"; anything else is "enemy".
const CharacterLook& characterLook(const std::string& name);

}  // namespace game::art
