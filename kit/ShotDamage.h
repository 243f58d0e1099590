#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {
class Entity;
class Transform;
}  // namespace engine

namespace kit {

class ShotEffects;

// The nearest hit that is not on `self` or its children; null if none.
const engine::RaycastHit* nearestHitOutside(const std::vector<engine::RaycastHit>& hits,
                                            const engine::Transform& self);

// Damage that needs no more than an amount: props, breakables, explosives, mines.
// Returns whether something on the entity took it.
bool damageProp(engine::Entity& entity, float amount);

// An enemy's shot landing: impact effects, then damage by the layer it hit
// (player, lean collider, hit zone, prop).
void applyEnemyShot(const engine::RaycastHit& hit, glm::vec3 direction, float amount,
                    engine::Transform& shooter, ShotEffects* effects);

}  // namespace kit
