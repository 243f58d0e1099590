#include "game/art/SharedCorners.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace game::art {

namespace {

// Where a corner is and what texture it shows: what every face meeting there must agree on.
struct Place {
    std::array<std::uint32_t, 5> bits{};

    explicit Place(const engine::Vertex& v) {
        const float f[5] = {v.position.x, v.position.y, v.position.z, v.uv.x, v.uv.y};
        for (size_t i = 0; i < 5; ++i) bits[i] = std::bit_cast<std::uint32_t>(f[i]);
    }
    bool operator==(const Place&) const = default;
};

struct PlaceHash {
    size_t operator()(const Place& p) const {
        size_t h = 1469598103934665603ull;
        for (std::uint32_t b : p.bits) h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

bool sameLook(const engine::Vertex& a, const engine::Vertex& b) {
    return std::memcmp(&a.normal, &b.normal, sizeof a.normal) == 0 &&
           std::memcmp(&a.color, &b.color, sizeof a.color) == 0;
}

class CornerPool {
  public:
    // A corner at that place lighting a face the way `look` does, if there is one: either one
    // already lighting such a face, or one no face is lit by yet (which then takes the look).
    struct Found {
        std::uint32_t index = kNone;
        bool free = false;
    };
    static constexpr std::uint32_t kNone = ~0u;

    Found lighting(const engine::Vertex& look) const {
        const auto it = at_.find(Place(look));
        if (it == at_.end()) return {};
        Found found;
        for (std::uint32_t i : it->second) {
            if (lights_[i] && sameLook(vertices_[i], look)) return {i, false};
            if (!lights_[i] && found.index == kNone) found = {i, true};
        }
        return found;
    }

    std::uint32_t any(const engine::Vertex& v) const {
        const auto it = at_.find(Place(v));
        return it == at_.end() ? kNone : it->second.front();
    }

    std::uint32_t lightBy(const engine::Vertex& look) {
        const Found f = lighting(look);
        if (f.index == kNone) return add(look, true);
        if (f.free) {
            vertices_[f.index].normal = look.normal;
            vertices_[f.index].color = look.color;
            lights_[f.index] = true;
        }
        return f.index;
    }

    std::uint32_t reach(const engine::Vertex& v) {
        const std::uint32_t i = any(v);
        return i == kNone ? add(v, false) : i;
    }

    std::vector<engine::Vertex> take() { return std::move(vertices_); }

  private:
    std::uint32_t add(const engine::Vertex& v, bool lights) {
        const auto i = static_cast<std::uint32_t>(vertices_.size());
        vertices_.push_back(v);
        lights_.push_back(lights);
        at_[Place(v)].push_back(i);
        return i;
    }

    std::vector<engine::Vertex> vertices_;
    std::vector<bool> lights_;  // some face is lit by it: its normal and colour are taken
    std::unordered_map<Place, std::vector<std::uint32_t>, PlaceHash> at_;
};

}  // namespace

void shareCorners(engine::Mesh& mesh) {
    CornerPool pool;
    const std::vector<engine::Vertex>& in = mesh.vertices;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        std::uint32_t* face = &mesh.indices[t];
        const engine::Vertex& own = in[face[2]];
        // The face's look as it would sit at each of its corners.
        std::array<engine::Vertex, 3> looks;
        for (size_t k = 0; k < 3; ++k) {
            looks[k] = in[face[k]];
            looks[k].normal = own.normal;
            looks[k].color = own.color;
        }
        // Turn the face so that as few new corners as possible are needed, and a corner
        // already lighting this look is preferred to taking a free one.
        int best = 0, bestCost = 1 << 30;
        for (int turn = 0; turn < 3; ++turn) {
            const size_t last = (static_cast<size_t>(turn) + 2) % 3;
            const CornerPool::Found lit = pool.lighting(looks[last]);
            int cost = lit.index == CornerPool::kNone ? 4 : (lit.free ? 1 : 0);
            for (size_t k = 0; k < 3; ++k)
                if (k != last && pool.any(in[face[k]]) == CornerPool::kNone) cost += 4;
            if (cost < bestCost) {
                best = turn;
                bestCost = cost;
            }
        }
        std::array<std::uint32_t, 3> turned{};
        for (size_t k = 0; k < 3; ++k) {
            const size_t from = (static_cast<size_t>(best) + k) % 3;
            turned[k] = k == 2 ? pool.lightBy(looks[from]) : pool.reach(in[face[from]]);
        }
        std::copy(turned.begin(), turned.end(), face);
    }
    mesh.vertices = pool.take();
}

}  // namespace game::art
