#include "engine/gl/PointLightSet.h"

#include <algorithm>

#include "engine/gl/Frustum.h"

namespace engine {

void PointLightSet::gather(std::vector<PointLight> candidates, const Frustum& view,
                           const glm::vec3& eye) {
    lights_.clear();
    for (const PointLight& l : candidates) {
        const glm::vec3 reach(l.range);
        if (l.range > 0.0f && view.intersects(l.position - reach, l.position + reach))
            lights_.push_back(l);
    }
    std::stable_sort(lights_.begin(), lights_.end(), [&eye](const auto& a, const auto& b) {
        return glm::distance(a.position, eye) < glm::distance(b.position, eye);
    });
    if (lights_.size() > kMaxInView) lights_.resize(kMaxInView);
}

PointLightSet::Reach PointLightSet::reaching(const glm::vec3& lo, const glm::vec3& hi) const {
    // Strength at the box's nearest point, as the shader's fall-off has it.
    struct Candidate {
        float strength;
        std::uint8_t index;
    };
    std::array<Candidate, kMaxInView> found{};
    size_t n = 0;
    for (size_t i = 0; i < lights_.size(); ++i) {
        const PointLight& l = lights_[i];
        const float d = glm::distance(glm::clamp(l.position, lo, hi), l.position);
        if (d >= l.range) continue;
        const float fall = 1.0f - d / l.range;
        const float strength = fall * fall * (l.color.r + l.color.g + l.color.b);
        found[n++] = {strength, static_cast<std::uint8_t>(i)};
    }
    // Equal strengths (a box that holds many lights) keep the nearest-the-eye order.
    std::stable_sort(
        found.begin(), found.begin() + static_cast<long>(n),
        [](const Candidate& a, const Candidate& b) { return a.strength > b.strength; });
    Reach out;
    out.count = static_cast<std::uint8_t>(std::min<size_t>(n, kPerDraw));
    for (size_t i = 0; i < out.count; ++i) out.index[i] = found[i].index;
    // The same lights in the same order make the same draw state: keep them in index order
    // so boxes lit by the same lamps still draw together.
    std::sort(out.index.begin(), out.index.begin() + out.count);
    return out;
}

}  // namespace engine
