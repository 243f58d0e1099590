#pragma once

#include "engine/physics/Layers.h"

namespace kit::layers {

// The layer numbers the kit's characters and shots tell apart. Scenes put their
// objects on these; the numbers are fixed because saved scenes and the enemy fire rules use them.
inline constexpr int kWorld = 0;
inline constexpr int kRagdoll = 9;      // body parts of a character, another hit-zone layer
inline constexpr int kNpcBody = 10;     // things enemies' rays may meet besides the player
inline constexpr int kPlayer = 11;      // the player's capsule
inline constexpr int kNpcCapsule = 12;  // characters' movement capsules: no shot stops on them
inline constexpr int kHitZone = 13;     // characters' hit zones
inline constexpr int kLean = 20;        // the player's lean collider

// What the player's shots can meet: everything but the player and the movement capsules.
inline constexpr engine::LayerMask kPlayerShotMask =
    engine::kDefaultRaycastLayers & ~engine::layerBit(kPlayer) & ~engine::layerBit(kLean) &
    ~engine::layerBit(kNpcCapsule);
// What a soldier's sight and shots can meet.
inline constexpr engine::LayerMask kSoldierSearchMask =
    engine::layerBit(kWorld) | engine::layerBit(kNpcBody) | engine::layerBit(kPlayer) |
    engine::layerBit(kHitZone) | engine::layerBit(kLean);

}  // namespace kit::layers
