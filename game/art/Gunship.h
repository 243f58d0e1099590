#pragma once

#include <string>

namespace engine {
class Scene;
class Entity;
}  // namespace engine

namespace game::art {

// A gunship with turning rotors: the root holds the body, children "Rotor"
// and "TailRotor" spin, "Wreck" (inactive) is what is left once it is shot down.
engine::Entity& spawnGunship(engine::Scene& scene, const std::string& name,
                             engine::Entity* parent = nullptr);
// Swaps the flying gunship for its wreck and stops the rotors.
void wreckGunship(engine::Entity& gunship);

}  // namespace game::art
