#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace engine {

// Which shadow casters have stood still long enough to be drawn once into the cached sun
// shadow map instead of again every frame. Ground, walls and props settle half a second
// into a scene and stay; soldiers, gunships and falling bodies are drawn each frame while
// they move.
class StillCasters {
  public:
    // A caster still this many frames running counts as still: one that pauses for a moment
    // does not make the cache redraw twice.
    static constexpr int kFramesToSettle = 30;

    struct Caster {
        const void* id;
        const void* shape;  // what it draws: a new mesh is a change like a move
        glm::mat4 model;
    };

    // One frame's casters (all of them, not only those near the camera, so one that comes
    // into the shadowed square is known already). `still[i]` tells for caster i.
    void update(const std::vector<Caster>& casters, std::vector<bool>& still);

  private:
    struct Seen {
        const void* shape = nullptr;
        glm::mat4 model{1.0f};
        int stillFrames = 0;
        std::uint64_t frame = 0;  // the last frame it was seen
    };
    std::unordered_map<const void*, Seen> seen_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
