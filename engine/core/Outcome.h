#pragma once

namespace engine {

// How the scene on show has ended so far. Whatever runs a scene's rules (a mission controller,
// a level's own state component) reports it; runs that stop at the first outcome read it.
enum class Outcome { None, Won, Failed };

}  // namespace engine
