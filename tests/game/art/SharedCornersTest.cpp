#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "game/art/MeshBuilder.h"
#include "game/art/SharedCorners.h"

namespace {

using game::art::MeshBuilder;

// Every face with three corners of its own: how the faces looked before any were shared.
engine::Mesh ownCorners(const engine::Mesh& m) {
    engine::Mesh out;
    for (std::uint32_t i : m.indices) {
        out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
        out.vertices.push_back(m.vertices[i]);
    }
    // Each face's own look on all three corners, as the builder used to make them.
    for (size_t t = 0; t + 2 < out.vertices.size(); t += 3)
        for (size_t k = 0; k < 2; ++k) {
            out.vertices[t + k].normal = out.vertices[t + 2].normal;
            out.vertices[t + k].color = out.vertices[t + 2].color;
        }
    return out;
}

// A texture is laid on each face from the plane it faces most, in metres; untextured art
// leaves it at zero.
glm::vec2 textureAt(const glm::vec3& p, const glm::vec3& faceNormal, bool textured) {
    if (!textured) return {0.0f, 0.0f};
    const glm::vec3 n = glm::abs(faceNormal);
    if (n.y >= n.x && n.y >= n.z) return {p.x, p.z};
    return n.x >= n.z ? glm::vec2(p.z, p.y) : glm::vec2(p.x, p.y);
}

// The same faces in the same order, each turned at most, lit and coloured by its last corner as
// before, and each corner showing the texture as the face's own plane lays it.
void expectSamePicture(const engine::Mesh& before, const engine::Mesh& after, bool textured,
                       const std::string& name) {
    ASSERT_EQ(after.indices.size(), before.indices.size()) << name;
    for (size_t t = 0; t + 2 < before.indices.size(); t += 3) {
        const engine::Vertex* b[3] = {&before.vertices[before.indices[t]],
                                      &before.vertices[before.indices[t + 1]],
                                      &before.vertices[before.indices[t + 2]]};
        const engine::Vertex* a[3] = {&after.vertices[after.indices[t]],
                                      &after.vertices[after.indices[t + 1]],
                                      &after.vertices[after.indices[t + 2]]};
        int turn = -1;
        for (int r = 0; r < 3 && turn < 0; ++r)
            if (a[0]->position == b[r]->position && a[1]->position == b[(r + 1) % 3]->position &&
                a[2]->position == b[(r + 2) % 3]->position)
                turn = r;
        ASSERT_GE(turn, 0) << name << " face " << t / 3 << " lost its corners or its winding";
        const glm::vec3 facing = glm::normalize(
            glm::cross(a[1]->position - a[0]->position, a[2]->position - a[0]->position));
        EXPECT_GT(glm::dot(a[2]->normal, facing), 0.999f) << name << " face " << t / 3;
        EXPECT_EQ(a[2]->normal, b[2]->normal) << name << " face " << t / 3;
        EXPECT_EQ(a[2]->color, b[2]->color) << name << " face " << t / 3;
        for (int k = 0; k < 3; ++k) {
            const glm::vec2 want = textureAt(a[k]->position, facing, textured);
            EXPECT_NEAR(a[k]->uv.x, want.x, 1e-6f) << name << " face " << t / 3;
            EXPECT_NEAR(a[k]->uv.y, want.y, 1e-6f) << name << " face " << t / 3;
        }
    }
}

struct Shape {
    const char* name;
    bool textured;
    std::function<void(MeshBuilder&)> make;
    size_t corners;  // at most, once shared (before: a face's own three, or four for a flat quad)
};

class SharedCorners : public testing::TestWithParam<Shape> {};

TEST_P(SharedCorners, FacesShareCornersAndLookAsBefore) {
    const Shape& s = GetParam();
    for (const float mirror : {1.0f, -1.0f}) {
        MeshBuilder b;
        b.textured = s.textured;
        b.transform = glm::scale(glm::mat4(1.0f), {mirror, 1.0f, 1.0f});
        s.make(b);
        const auto built = b.build(s.name);
        const engine::Mesh apart = ownCorners(*built);
        engine::Mesh shared = apart;
        game::art::shareCorners(shared);
        const std::string name = s.name + std::string(mirror < 0 ? " mirrored" : "");
        expectSamePicture(apart, shared, s.textured, name);
        expectSamePicture(apart, *built, s.textured, name + " as built");
        EXPECT_LE(shared.vertices.size(), s.corners) << name;
        EXPECT_EQ(built->vertices.size(), shared.vertices.size())
            << name << ": the builder shares them too";
    }
}

const Shape kShapes[] = {
    // Eight corners, and one more: the last face finds no corner left that is free.
    {"plain box", false,
     [](MeshBuilder& b) {
         b.box({0, 0, 0}, {1, 2, 3});
     },
     9},
    // Faces at an angle read the texture from different planes: only a face's own corners
    // agree, so nothing is shared beyond each flat quad's diagonal.
    {"textured box", true,
     [](MeshBuilder& b) {
         b.box({0, 0, 0}, {1, 2, 3});
     },
     24},
    // Before: 80, 80 and 112 corners.
    {"plain cylinder", false,
     [](MeshBuilder& b) {
         b.cylinder({0, 0, 0}, 1.0f, 2.0f, 8);
     },
     26},
    {"textured tube", true,
     [](MeshBuilder& b) {
         b.tube({0, 0, 0}, 0.1f, 1.0f, 8);
     },
     46},
    {"plain sphere", false,
     [](MeshBuilder& b) {
         b.sphere({0, 0, 0}, 1.0f, 4, 8);
     },
     36},
    // Two boxes of different colours touching along a face keep their own corners there.
    {"two colours", false,
     [](MeshBuilder& b) {
         b.setColor(1, 0, 0);
         b.box({0, 0, 0}, {1, 1, 1});
         b.setColor(0, 0, 1);
         b.box({1, 0, 0}, {1, 1, 1});
     },
     18},
};

INSTANTIATE_TEST_SUITE_P(Shapes, SharedCorners, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
