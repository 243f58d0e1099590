#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Frustum;

// One point light as the renderer draws it.
struct PointLight {
    glm::vec3 position{0.0f};
    float range = 10.0f;
    glm::vec3 color{1.0f};  // already times its intensity
};

// The point lights of one frame, and for each thing drawn the few that reach it. A base can
// hang dozens of lamps: each draw pays only for the lights whose reach touches its box.
class PointLightSet {
  public:
    static constexpr int kPerDraw = 8;         // what one draw's shader loops over
    static constexpr size_t kMaxInView = 255;  // an index fits a byte

    // The lights that reach one box, strongest there first.
    struct Reach {
        std::array<std::uint8_t, kPerDraw> index{};
        std::uint8_t count = 0;
        bool operator==(const Reach& o) const {
            if (count != o.count) return false;
            for (int i = 0; i < count; ++i)
                if (index[static_cast<size_t>(i)] != o.index[static_cast<size_t>(i)]) return false;
            return true;
        }
        bool operator<(const Reach& o) const {
            if (count != o.count) return count < o.count;
            for (int i = 0; i < count; ++i)
                if (index[static_cast<size_t>(i)] != o.index[static_cast<size_t>(i)])
                    return index[static_cast<size_t>(i)] < o.index[static_cast<size_t>(i)];
            return false;
        }
    };

    // Keeps the lights whose reach is in view, nearest the eye first, at most kMaxInView.
    void gather(std::vector<PointLight> candidates, const Frustum& view, const glm::vec3& eye);
    // The lights (of those gathered) that reach the world box [lo, hi]: by how strongly they
    // light its nearest point, then by nearness to the eye; at most kPerDraw.
    Reach reaching(const glm::vec3& lo, const glm::vec3& hi) const;

    const std::vector<PointLight>& lights() const { return lights_; }

  private:
    std::vector<PointLight> lights_;
};

}  // namespace engine
