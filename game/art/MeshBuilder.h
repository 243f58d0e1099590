#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace game::art {

// Builds low-poly meshes from boxes, cylinders, cones and spheres. Faces are
// flat (each triangle its own normal), coloured per vertex, wound counter-
// clockwise seen from outside, also through a mirroring `transform`. A mesh made
// of those solids alone is marked closed; a loose triangle or quad opens it.
// Faces share the corners they can (see shareCorners).
class MeshBuilder {
  public:
    glm::mat4 transform{1.0f};
    glm::vec4 color{1.0f};
    // Art coloured per corner and drawn without a texture leaves its texture coordinates at
    // zero, so faces meeting at a corner can share it whichever way they face.
    bool textured = true;

    MeshBuilder& setColor(const glm::vec4& c) {
        color = c;
        return *this;
    }
    MeshBuilder& setColor(float r, float g, float b) { return setColor({r, g, b, 1.0f}); }

    void triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // An axis-aligned box (in the current transform) around `centre`.
    void box(const glm::vec3& centre, const glm::vec3& size);
    // Around the y axis from `base` upwards; `segments` sides.
    void cylinder(const glm::vec3& base, float radius, float height, int segments = 8,
                  float topRadius = -1.0f);
    void cone(const glm::vec3& base, float radius, float height, int segments = 8);
    // A cylinder lying along the z axis (barrels, rotor masts on their side).
    void tube(const glm::vec3& centre, float radius, float length, int segments = 8);
    void sphere(const glm::vec3& centre, float radius, int rings = 4, int segments = 8);
    // Adds another mesh's triangles through the current transform.
    void append(const engine::Mesh& mesh);

    size_t triangleCount() const { return mesh_.indices.size() / 3; }
    // The finished mesh with its bounds computed, and a coarse stand-in without its small
    // parts (those under kDetailShare of the mesh's size) when it has any.
    engine::MeshRef build(const std::string& name);

    static constexpr float kDetailShare = 0.125f;

  private:
    glm::vec3 at(const glm::vec3& p) const { return glm::vec3(transform * glm::vec4(p, 1.0f)); }
    // The faces of solids, which keep the mesh closed.
    void face(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void face(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    bool mirrors() const;
    std::uint32_t corner(const glm::vec3& p, const glm::vec3& n);
    // Each shape added from outside is one part, so a coarse copy can leave small ones out.
    struct Part {
        size_t begin, end;  // its indices
        float size;         // its largest extent
    };
    class PartScope;
    void endPart(size_t begin);
    engine::MeshRef coarseCopy(const engine::Mesh& mesh, float& detailSize) const;
    engine::Mesh mesh_;
    std::vector<Part> parts_;
    int partDepth_ = 0;
    bool open_ = false;
};

}  // namespace game::art
