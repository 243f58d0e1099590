#pragma once

#include <cstdint>

namespace engine {

// Physics layers are the entity's layer number (0..31); a mask has one bit per layer.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// Layer 2 is kept out of ray casts unless a mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}

constexpr bool maskHasLayer(LayerMask mask, int layer) {
    return (mask & layerBit(layer)) != 0;
}

}  // namespace engine
