/*
 * Remembers the rectangles the movers were last drawn into, so that only those are restored from
 * the still map. In each frame toPutBack() has to be asked first, because moversDrawn() then
 * replaces the list and clears the whole-map flag.
 */
#include "engine/gl/SunMapPatches.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<TexelRect> SunMapPatches::toPutBack() const {
    if (whole_) return {all()};
    return drawn_;
}

void SunMapPatches::moversDrawn(const std::vector<std::optional<TexelRect>>& patches) {
    drawn_.clear();
    whole_ = false;
    for (const auto& p : patches) {
        if (!p) {
            // One mover without bounds makes the other patches worthless, so the next copy is of
            // the whole map.
            whole_ = true;
            drawn_.clear();
            return;
        }
        drawn_.push_back(*p);
    }
}

std::optional<TexelRect> SunMapPatches::footprint(const glm::mat4& lightMatrix, const glm::vec3& lo,
                                                  const glm::vec3& hi, int mapSize, int margin) {
    glm::vec2 least(INFINITY), most(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                          corner & 4 ? hi.z : lo.z};
        const glm::vec4 clip = lightMatrix * glm::vec4(p, 1.0f);
        const glm::vec2 texel =
            (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * static_cast<float>(mapSize);
        least = glm::min(least, texel);
        most = glm::max(most, texel);
    }
    const auto clamp = [mapSize](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(mapSize)));
    };
    // Rounding goes outwards: texels 10.3 to 20.6 with a margin of 2 become 8 to 23.
    const TexelRect r{clamp(std::floor(least.x) - static_cast<float>(margin)),
                      clamp(std::floor(least.y) - static_cast<float>(margin)),
                      clamp(std::ceil(most.x) + static_cast<float>(margin)),
                      clamp(std::ceil(most.y) + static_cast<float>(margin))};
    // A box beside the map has both edges clamped to the same border, which leaves no width.
    if (r.x0 >= r.x1 || r.y0 >= r.y1) return std::nullopt;
    return r;
}

}  // namespace engine
