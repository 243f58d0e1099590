#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

// Texels [x0, x1) x [y0, y1) of a square map, counted from its bottom left.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const TexelRect&) const = default;
};

// Where the sun's map of a frame differs from the still casters' map it was copied from: the
// patches the movers were drawn into. Copying the whole still map back every frame costs the
// rasteriser a full pass over a million texels; putting it back only under last frame's
// movers (a few hundred texels each) costs next to nothing. After the still map changed, or
// before the map ever held it, all of it goes back.
class SunMapPatches {
  public:
    explicit SunMapPatches(int mapSize) : size_(mapSize) {}

    // The still map was drawn anew (or the map made): the next copy is of all of it.
    void stillMapChanged() { whole_ = true; }
    // What to copy from the still map before this frame's movers are drawn.
    std::vector<TexelRect> toPutBack() const;
    // This frame's movers went into the map at these patches (nullopt: one without bounds,
    // which may have drawn anywhere).
    void moversDrawn(const std::vector<std::optional<TexelRect>>& patches);

    // The texels a box of the world darkens in the map of `lightMatrix` (an orthographic
    // view of the sun), widened by `margin` texels for filtering and clipped to the map;
    // nullopt when it misses the map.
    static std::optional<TexelRect> footprint(const glm::mat4& lightMatrix, const glm::vec3& lo,
                                              const glm::vec3& hi, int mapSize, int margin);

  private:
    TexelRect all() const { return {0, 0, size_, size_}; }
    int size_;
    bool whole_ = true;
    std::vector<TexelRect> drawn_;
};

}  // namespace engine
