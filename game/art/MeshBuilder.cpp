/*
 * Turns calls for simple shapes into an indexed triangle mesh with flat normals, plus a coarse
 * copy without its small parts. Each shape sends its surface through face(), which applies the
 * current transform, corrects the winding and appends vertices and indices. PartScope notes the
 * index range each outermost shape call added, and build() uses those ranges to decide what the
 * coarse copy drops. build() also empties the geometry, the parts and the open flag for the next
 * mesh, while transform, colour and the textured switch carry over.
 */
#include "game/art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "game/art/SharedCorners.h"

namespace game::art {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

// Marks what one outside call adds as one part; the shapes it is built from add none of their own.
class MeshBuilder::PartScope {
  public:
    // The depth counts nested shapes: cone() opens a scope and calls cylinder(), which opens
    // another, and only the outer one, closing at depth zero, records a part.
    explicit PartScope(MeshBuilder& b) : b_(b), begin_(b.mesh_.indices.size()) { ++b_.partDepth_; }
    ~PartScope() {
        if (--b_.partDepth_ == 0) b_.endPart(begin_);
    }
    PartScope(const PartScope&) = delete;
    PartScope& operator=(const PartScope&) = delete;

  private:
    MeshBuilder& b_;
    size_t begin_;
};

void MeshBuilder::endPart(size_t begin) {
    const size_t end = mesh_.indices.size();
    // A shape whose faces were all degenerate added no indices, and reading its first one below
    // would run past the end.
    if (end == begin) return;
    glm::vec3 lo = mesh_.vertices[mesh_.indices[begin]].position, hi = lo;
    for (size_t i = begin; i < end; ++i) {
        lo = glm::min(lo, mesh_.vertices[mesh_.indices[i]].position);
        hi = glm::max(hi, mesh_.vertices[mesh_.indices[i]].position);
    }
    const glm::vec3 extent = hi - lo;
    // The size is the longest side of the part's axis-aligned box, measured after the transform:
    // 0.1 by 2 by 0.3 counts as 2.
    parts_.push_back({begin, end, std::max({extent.x, extent.y, extent.z})});
}

bool MeshBuilder::mirrors() const {
    // A negative determinant means an odd number of axes is flipped, which reverses handedness.
    // Translation plays no part, so the upper 3x3 is enough.
    return glm::determinant(glm::mat3(transform)) < 0.0f;
}

// Expects position and normal already transformed, and appends a new vertex on every call; merging
// equal corners is left to shareCorners() in build().
std::uint32_t MeshBuilder::corner(const glm::vec3& p, const glm::vec3& n) {
    // Texture coordinates from the dominant plane, so procedural textures tile in metres.
    const glm::vec3 an = glm::abs(n);
    engine::Vertex v;
    v.position = p;
    v.normal = n;
    if (!textured)
        v.uv = {0.0f, 0.0f};
    else if (an.y >= an.x && an.y >= an.z)
        v.uv = {p.x, p.z};
    else if (an.x >= an.z)
        v.uv = {p.z, p.y};
    else
        v.uv = {p.x, p.y};
    v.color = color;
    mesh_.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::face(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0) {
    // A mirroring transform turns the winding round; turning it back keeps the outside out.
    const glm::vec3 a = at(a0), b = at(mirrors() ? c0 : b0), c = at(mirrors() ? b0 : c0);
    // With the corners counter-clockwise seen from outside, this points outwards; its length is
    // twice the triangle's area.
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float len = glm::length(cross);
    if (len < 1e-12f) return;  // degenerate: nothing to see, and no normal to give it
    const glm::vec3 n = cross / len;
    const std::uint32_t i = corner(a, n), j = corner(b, n), k = corner(c, n);
    mesh_.indices.insert(mesh_.indices.end(), {i, j, k});
}

void MeshBuilder::face(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0,
                       const glm::vec3& d0) {
    const bool m = mirrors();
    // Swapping b and d reverses the winding but keeps the diagonal from a to c, along which the
    // quad is split.
    const glm::vec3 a = at(a0), b = at(m ? d0 : b0), c = at(c0), d = at(m ? b0 : d0);
    const glm::vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
    const float l1 = glm::length(n1), l2 = glm::length(n2);
    // A flat quad shares the corners of its diagonal: four vertices instead of six.
    if (l1 >= 1e-12f && l2 >= 1e-12f && glm::dot(n1 / l1, n2 / l2) > 0.99999f) {
        const glm::vec3 n = n1 / l1;
        const std::uint32_t i = corner(a, n), j = corner(b, n), k = corner(c, n), l = corner(d, n);
        mesh_.indices.insert(mesh_.indices.end(), {i, j, k, i, k, l});
        return;
    }
    // The corners are already transformed and wound. Without the identity, the triangle version
    // would apply the transform twice, and a mirroring one would flip the winding back.
    const glm::mat4 saved = transform;
    transform = glm::mat4(1.0f);
    face(a, b, c);
    face(a, c, d);
    transform = saved;
}

void MeshBuilder::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const PartScope part(*this);
    // A loose face encloses no volume, so the mesh being built can no longer be marked closed.
    open_ = true;
    face(a, b, c);
}

void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec3& d) {
    const PartScope part(*this);
    open_ = true;
    face(a, b, c, d);
}

void MeshBuilder::box(const glm::vec3& centre, const glm::vec3& size) {
    const PartScope part(*this);
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 p[8] = {
        centre + glm::vec3(-h.x, -h.y, -h.z), centre + glm::vec3(h.x, -h.y, -h.z),
        centre + glm::vec3(h.x, h.y, -h.z),   centre + glm::vec3(-h.x, h.y, -h.z),
        centre + glm::vec3(-h.x, -h.y, h.z),  centre + glm::vec3(h.x, -h.y, h.z),
        centre + glm::vec3(h.x, h.y, h.z),    centre + glm::vec3(-h.x, h.y, h.z)};
    // Each face lists its corners counter-clockwise as seen from outside; another order would turn
    // its normal inwards.
    face(p[4], p[5], p[6], p[7]);  // +z
    face(p[1], p[0], p[3], p[2]);  // -z
    face(p[5], p[1], p[2], p[6]);  // +x
    face(p[0], p[4], p[7], p[3]);  // -x
    face(p[7], p[6], p[2], p[3]);  // +y
    face(p[0], p[1], p[5], p[4]);  // -y
}

void MeshBuilder::cylinder(const glm::vec3& base, float r, float height, int segments,
                           float topRadius) {
    const PartScope part(*this);
    // A negative top radius, the default, means the same as the base; zero closes the top to a
    // point.
    const float rt = topRadius < 0.0f ? r : topRadius;
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTwoPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        // The minus on z makes the angle run counter-clockwise seen from above, which gives the
        // sides below their outward winding.
        const glm::vec3 d0{std::cos(a0), 0, -std::sin(a0)}, d1{std::cos(a1), 0, -std::sin(a1)};
        const glm::vec3 b0 = base + d0 * r, b1 = base + d1 * r;
        const glm::vec3 t0 = top + d0 * rt, t1 = top + d1 * rt;
        if (rt > 0.0f)
            face(b0, b1, t1, t0);
        else
            face(b0, b1, top);
        // The caps are fans around the centre, one triangle per segment; a pointed top needs none.
        if (rt > 0.0f) face(top, t0, t1);
        face(base, b1, b0);
    }
}

void MeshBuilder::cone(const glm::vec3& base, float radius, float height, int segments) {
    const PartScope part(*this);
    cylinder(base, radius, height, segments, 0.0f);
}

void MeshBuilder::tube(const glm::vec3& centre, float radius, float length, int segments) {
    const PartScope part(*this);
    const glm::mat4 saved = transform;
    // The cylinder below is centred on its own origin, turned so that its upward axis points along
    // -z, then moved to the centre, all inside the caller's transform.
    transform = transform * glm::translate(glm::mat4(1.0f), centre) *
                glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1, 0, 0));
    cylinder({0, -length * 0.5f, 0}, radius, length, segments);
    transform = saved;
}

void MeshBuilder::sphere(const glm::vec3& c, float radius, int rings, int segments) {
    const PartScope part(*this);
    auto point = [&](int ring, int seg) {
        const float phi = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        const float theta = kTwoPi * static_cast<float>(seg) / static_cast<float>(segments);
        return c + radius * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                                      -std::sin(phi) * std::sin(theta));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), cc = point(r + 1, s + 1),
                            d = point(r, s + 1);
            // At the poles two corners of the quad fall together, a and d on the first ring, b and
            // cc on the last, so one triangle does.
            if (r == 0)
                face(a, b, cc);
            else if (r == rings - 1)
                face(a, b, d);
            else
                face(a, b, cc, d);
        }
}

// Only positions and colours are taken over; face() makes new normals and texture coordinates. The
// whole mesh counts as one part here, however many it was built from.
void MeshBuilder::append(const engine::Mesh& m) {
    const PartScope part(*this);
    if (!m.closed) open_ = true;
    const glm::vec4 saved = color;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        // A face's colour is its last corner's.
        color = m.vertices[m.indices[i + 2]].color;
        face(m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
             m.vertices[m.indices[i + 2]].position);
    }
    color = saved;
}

engine::MeshRef MeshBuilder::coarseCopy(const engine::Mesh& mesh, float& detailSize) const {
    const glm::vec3 extent = mesh.boundsMax - mesh.boundsMin;
    // With a share of 0.125, a mesh 16 units long loses the parts shorter than 2.
    const float small = kDetailShare * std::max({extent.x, extent.y, extent.z});
    detailSize = 0.0f;
    std::vector<bool> keep(mesh.indices.size(), true);
    for (const Part& p : parts_)
        if (p.size < small) {
            detailSize = std::max(detailSize, p.size);
            std::fill(keep.begin() + static_cast<std::ptrdiff_t>(p.begin),
                      keep.begin() + static_cast<std::ptrdiff_t>(p.end), false);
        }
    // There is no copy if no part was small, or if dropping the small ones would leave nothing.
    if (detailSize == 0.0f || std::find(keep.begin(), keep.end(), true) == keep.end())
        return nullptr;
    auto coarse = std::make_shared<engine::Mesh>();
    coarse->name = mesh.name + " (coarse)";
    // Maps each old vertex to its new index, with ~0u for not copied yet. Shared corners are thus
    // copied once, and vertices of dropped parts not at all.
    std::vector<std::uint32_t> moved(mesh.vertices.size(), ~0u);
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        if (!keep[i]) continue;
        std::uint32_t& to = moved[mesh.indices[i]];
        if (to == ~0u) {
            to = static_cast<std::uint32_t>(coarse->vertices.size());
            coarse->vertices.push_back(mesh.vertices[mesh.indices[i]]);
        }
        coarse->indices.push_back(to);
    }
    // The same box as the whole, so it is culled and placed alike.
    coarse->boundsMin = mesh.boundsMin;
    coarse->boundsMax = mesh.boundsMax;
    coarse->closed = mesh.closed;
    coarse->version = 1;
    return coarse;
}

engine::MeshRef MeshBuilder::build(const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>(std::move(mesh_));
    mesh->name = name;
    // Has to come before coarseCopy(), which takes its threshold from these bounds.
    mesh->recalculateBounds();
    mesh->closed = !open_ && !mesh->indices.empty();
    mesh->version = 1;
    // Faces keep their order, so the parts' index ranges still hold for the coarse copy.
    shareCorners(*mesh);
    mesh->coarse = coarseCopy(*mesh, mesh->detailSize);
    // When every part is small, coarseCopy() has already set a size before returning null.
    if (!mesh->coarse) mesh->detailSize = 0.0f;
    mesh_ = {};
    parts_.clear();
    open_ = false;
    return mesh;
}

}  // namespace game::art
