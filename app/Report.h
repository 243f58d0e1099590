#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace app {

// The end-of-run report as one JSON object.
std::string reportJson(engine::Engine& engine);

}  // namespace app
