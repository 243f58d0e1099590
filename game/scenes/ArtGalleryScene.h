#pragma once

namespace engine {
class Scene;
}

namespace game {

// A walk-through of the game's art: terrain, lake, base, soldiers in every
// pose, a gunship, guns and props, effects and HUD widgets. A place to look
// at the renderer; not part of the game's flow.
void buildArtGalleryScene(engine::Scene& scene);

inline constexpr const char* kArtGalleryName = "ArtGallery";
inline constexpr int kArtGalleryPosition = 21;

}  // namespace game
