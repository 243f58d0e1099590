#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace game::art {

// Where the barrel of one of the gun models ends, in the model's own frame (the grip under the
// origin, the gun pointing along -z): where a shot's flash and tracer start. Nothing for a name
// that is no gun model.
std::optional<glm::vec3> gunMuzzle(std::string_view model);

}  // namespace game::art
