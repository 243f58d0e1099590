#pragma once

#include "engine/physics/Layers.h"

namespace game::levelLayers {

// Bullets of the stand-alone levels fly on layers of their own, so a soldier's bullet leaves
// his body and the player's leaves the player's without touching them.
inline constexpr int kEnemyBullet = 21;
inline constexpr int kPlayerBullet = 22;
// What a sight line meets: everything but bullets in flight.
inline constexpr engine::LayerMask kSightMask = engine::kDefaultRaycastLayers &
                                                ~engine::layerBit(kEnemyBullet) &
                                                ~engine::layerBit(kPlayerBullet);

}  // namespace game::levelLayers
