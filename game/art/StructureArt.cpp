/*
 * Builds the low-poly meshes for buildings, defences, rocks, trees and props out of boxes, cones,
 * spheres and single faces. Each builder fills its own MeshBuilder, where a colour applies to the
 * shapes added after it, so it has to be set before the part it is meant for. Sizes are in metres
 * with y up, and all but the rocks stand on y = 0. The builders share only the constant palette,
 * and registerStructureArt hands them to the library by name as functions, not as finished meshes.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Painter.h"

namespace game::art {

namespace {
const glm::vec4 kConcrete{0.72f, 0.7f, 0.64f, 1.0f};
const glm::vec4 kDarkConcrete{0.5f, 0.49f, 0.46f, 1.0f};
const glm::vec4 kRoof{0.42f, 0.3f, 0.24f, 1.0f};
const glm::vec4 kOlive{0.36f, 0.38f, 0.26f, 1.0f};
const glm::vec4 kWood{0.5f, 0.36f, 0.22f, 1.0f};
const glm::vec4 kSand{0.7f, 0.63f, 0.45f, 1.0f};

// A barracks: walls with a doorway and windows, a gabled roof. 10 x 6 m, door towards +z.
engine::MeshRef building() {
    MeshBuilder b;
    b.setColor(kConcrete);
    const float w = 10.0f, d = 6.0f, h = 3.2f, t = 0.3f;
    b.box({0, h / 2, -d / 2}, {w, h, t});  // back
    b.box({-w / 2, h / 2, 0}, {t, h, d});  // sides
    b.box({w / 2, h / 2, 0}, {t, h, d});
    // Each piece is 3.5 m wide, so they cover x from -5 to -1.5 and from 1.5 to 5. The piece above
    // the gap spans 2.3 to 3.2 m, which leaves a doorway 3 m wide and 2.3 m high.
    b.box({-3.25f, h / 2, d / 2}, {3.5f, h, t});  // front, around the doorway
    b.box({3.25f, h / 2, d / 2}, {3.5f, h, t});
    b.box({0, 2.75f, d / 2}, {3.0f, 0.9f, t});
    b.setColor(kDarkConcrete);
    b.box({0, 0.05f, 0}, {w + 0.4f, 0.1f, d + 0.4f});  // footing
    b.setColor(0.15f, 0.18f, 0.2f);                    // dark window panes
    // The wall's outer face is at z = 3.15 and the panes reach 3.18, so they show in front of it.
    for (float x : {-3.5f, 3.5f}) b.box({x, 1.9f, d / 2 + 0.16f}, {1.2f, 0.8f, 0.04f});
    b.setColor(kRoof);
    const float rh = 1.6f, over = 0.4f;
    const glm::vec3 l0{-w / 2 - over, h, d / 2 + over}, l1{-w / 2 - over, h, -d / 2 - over};
    const glm::vec3 r0{w / 2 + over, h, d / 2 + over}, r1{w / 2 + over, h, -d / 2 - over};
    const glm::vec3 top0{-w / 2 - over, h + rh, 0}, top1{w / 2 + over, h + rh, 0};
    // Corners run counter-clockwise seen from outside, which points the normals up and out. The
    // gables below follow the same order.
    b.quad(l0, r0, top1, top0);
    b.quad(r1, l1, top0, top1);
    b.setColor(kConcrete);
    b.triangle({-w / 2, h, -d / 2}, {-w / 2, h, d / 2}, {-w / 2, h + rh, 0});
    b.triangle({w / 2, h, d / 2}, {w / 2, h, -d / 2}, {w / 2, h + rh, 0});
    return b.build("building");
}

// Stacked by height: legs to 6 m, deck to 6.2, rails to 7, then posts from 6.7 up to 7.9, where
// the four-sided roof is placed. Changing one height means moving everything above it.
engine::MeshRef tower() {
    MeshBuilder b;
    b.setColor(kWood);
    for (float x : {-1.3f, 1.3f})
        for (float z : {-1.3f, 1.3f}) b.box({x, 3.0f, z}, {0.25f, 6.0f, 0.25f});
    b.box({0, 6.1f, 0}, {3.4f, 0.2f, 3.4f});
    b.setColor(kWood * 0.85f);
    for (float s : {-1.6f, 1.6f}) {
        b.box({s, 6.6f, 0}, {0.12f, 0.8f, 3.4f});
        b.box({0, 6.6f, s}, {3.4f, 0.8f, 0.12f});
    }
    b.setColor(kRoof);
    b.cone({0, 7.9f, 0}, 2.6f, 1.4f, 4);
    for (float x : {-1.3f, 1.3f})
        for (float z : {-1.3f, 1.3f}) b.box({x, 7.3f, z}, {0.15f, 1.2f, 0.15f});
    return b.build("tower");
}

// The end posts are centred on x = -3 and 3, so pieces set 6 m apart in line have their posts
// coincide and cover the joint.
engine::MeshRef wall() {
    MeshBuilder b;
    b.setColor(kConcrete);
    b.box({0, 1.25f, 0}, {6.0f, 2.5f, 0.4f});
    b.setColor(kDarkConcrete);
    b.box({0, 2.55f, 0}, {6.1f, 0.15f, 0.5f});
    for (float x : {-3.0f, 3.0f}) b.box({x, 1.3f, 0}, {0.5f, 2.6f, 0.55f});
    return b.build("wall");
}

// Lays bags 0.7 m apart along dir, which should be a unit vector along x or z, as a bag has a size
// for just those two directions. Odd layers shift half a step to stagger the joints: bag 2 of
// layer 1 sits 2 * 0.7 + 0.35 = 1.75 m along and 0.4 m up from start.
void sandbagRow(MeshBuilder& b, glm::vec3 start, glm::vec3 dir, int count, int layers) {
    for (int l = 0; l < layers; ++l)
        for (int i = 0; i < count; ++i) {
            const float shift = (l % 2) * 0.35f;
            const glm::vec3 c = start + dir * (static_cast<float>(i) * 0.7f + shift) +
                                glm::vec3(0, 0.14f + 0.26f * static_cast<float>(l), 0);
            b.setColor(kSand * (0.9f + 0.1f * static_cast<float>((i + l) % 3)));
            const bool alongX = std::fabs(dir.x) > 0.5f;
            b.box(c, alongX ? glm::vec3(0.66f, 0.26f, 0.4f) : glm::vec3(0.4f, 0.26f, 0.66f));
        }
}

engine::MeshRef sandbags() {
    MeshBuilder b;
    sandbagRow(b, {-2.1f, 0, 0}, {1, 0, 0}, 6, 3);
    return b.build("sandbags");
}

// A low concrete box with a firing slit towards +z, sandbags round the front.
engine::MeshRef bunker() {
    MeshBuilder b;
    b.setColor(kDarkConcrete);
    b.box({0, 0.6f, -1.2f}, {5.0f, 1.2f, 2.4f});
    b.box({0, 1.8f, -1.2f}, {5.0f, 1.2f, 2.4f});
    b.box({-2.2f, 1.2f, 0.6f}, {0.6f, 2.4f, 1.2f});
    b.box({2.2f, 1.2f, 0.6f}, {0.6f, 2.4f, 1.2f});
    // The sill ends at 1.1 m and the block above starts at 1.8, leaving a slit 0.7 m high. The two
    // sandbag layers reach only 0.53 m, so they stay below it.
    b.box({0, 0.55f, 0.6f}, {3.8f, 1.1f, 1.2f});
    b.box({0, 2.1f, 0.6f}, {3.8f, 0.6f, 1.2f});
    b.setColor(kConcrete);
    b.box({0, 2.5f, -0.3f}, {5.4f, 0.25f, 4.0f});
    sandbagRow(b, {-2.6f, 0, 1.8f}, {1, 0, 0}, 8, 2);
    return b.build("bunker");
}

engine::MeshRef rock(const std::string& name, unsigned seed, glm::vec3 scale) {
    MeshBuilder base;
    base.setColor(0.5f, 0.49f, 0.47f);
    base.sphere({0, 0, 0}, 1.0f, 4, 7);
    auto mesh = base.build(name);
    // Push each corner in or out by noise, the same for a corner shared by faces.
    for (auto& v : mesh->vertices) {
        const float n = valueNoise(
            {v.position.x * 1.7f + v.position.y * 3.1f, v.position.z * 1.7f - v.position.y}, 0,
            seed);
        // The sphere is centred on the origin, so the noise factor moves a corner along its own
        // ray before scale stretches each axis. Noise of 0.5 gives a factor of 1.
        v.position *= (0.75f + 0.5f * n) * scale;
        // Flattens the underside. This comes after scaling, so the limit is in final metres: -0.48
        // for a scale.y of 1.6.
        v.position.y = std::max(v.position.y, -0.3f * scale.y);
    }
    MeshBuilder b;
    b.append(*mesh);  // new flat normals for the moved faces
    auto out = b.build(name);
    for (auto& v : out->vertices) {
        // The next seed keeps the light and dark patches from simply following the bumps.
        const float shade =
            0.85f + 0.3f * valueNoise({v.position.x * 3.0f, v.position.z * 3.0f}, 0, seed + 1);
        v.color = glm::vec4(glm::vec3(0.52f, 0.5f, 0.47f) * shade, 1.0f);
    }
    return out;
}

engine::MeshRef pine() {
    MeshBuilder b;
    b.setColor(0.36f, 0.26f, 0.18f);
    b.cylinder({0, 0, 0}, 0.22f, 2.0f, 6, 0.16f);
    const glm::vec4 needles{0.16f, 0.34f, 0.2f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float f = static_cast<float>(i);
        b.setColor(needles * (1.0f + 0.12f * f));
        // Each cone is narrower and starts below the tip of the one before: bases at 1.5, 3 and
        // 4.5 m, tips at 4.1, 5.3 and 6.5 m.
        b.cone({0, 1.5f + f * 1.5f, 0}, 2.2f - f * 0.55f, 2.6f - f * 0.3f, 7);
    }
    return b.build("tree_pine");
}

engine::MeshRef broadleaf() {
    MeshBuilder b;
    b.setColor(0.4f, 0.3f, 0.2f);
    b.cylinder({0, 0, 0}, 0.25f, 2.6f, 6, 0.18f);
    b.setColor(0.3f, 0.48f, 0.22f);
    // The crown reaches down to about 1.8 m, which hides the trunk's top at 2.6 m.
    b.sphere({0, 3.6f, 0}, 1.8f, 3, 6);
    b.setColor(0.26f, 0.44f, 0.2f);
    b.sphere({0.9f, 3.0f, 0.4f}, 1.1f, 3, 5);
    b.sphere({-0.8f, 3.2f, -0.5f}, 1.2f, 3, 5);
    return b.build("tree_broadleaf");
}

engine::MeshRef crate() {
    MeshBuilder b;
    b.setColor(kWood);
    b.box({0, 0.5f, 0}, {1, 1, 1});
    b.setColor(kWood * 0.7f);
    // The trim is centred on the cube's faces and sticks out 2 cm, so it is not buried in them.
    for (float y : {0.06f, 0.94f}) {
        b.box({0, y, 0.5f}, {1.02f, 0.12f, 0.04f});
        b.box({0, y, -0.5f}, {1.02f, 0.12f, 0.04f});
        b.box({0.5f, y, 0}, {0.04f, 0.12f, 1.02f});
        b.box({-0.5f, y, 0}, {0.04f, 0.12f, 1.02f});
    }
    return b.build("crate");
}

engine::MeshRef fence() {
    MeshBuilder b;
    b.setColor(kWood);
    for (float x : {-2.0f, 0.0f, 2.0f}) b.box({x, 0.6f, 0}, {0.14f, 1.2f, 0.14f});
    b.setColor(kWood * 0.9f);
    for (float y : {0.45f, 0.95f}) b.box({0, y, 0}, {4.2f, 0.12f, 0.06f});
    return b.build("fence");
}

engine::MeshRef tent() {
    MeshBuilder b;
    b.setColor(kOlive);
    const glm::vec3 a{-1.5f, 0, 2}, c{1.5f, 0, 2}, top{0, 2, 2}, a2{-1.5f, 0, -2}, c2{1.5f, 0, -2},
        top2{0, 2, -2};
    // Two sloping sides and a back are all there is: the +z end stays open. Corner order again
    // faces each outward.
    b.quad(c2, top2, top, c);
    b.quad(a, top, top2, a2);
    b.setColor(kOlive * 0.8f);
    b.triangle(a2, top2, c2);
    return b.build("tent");
}
}  // namespace

void registerStructureArt(ArtLibrary& art) {
    art.addMesh("building", building);
    art.addMesh("tower", tower);
    art.addMesh("wall", wall);
    art.addMesh("bunker", bunker);
    art.addMesh("sandbags", sandbags);
    // The rocks need a lambda to carry their arguments. The seed sets the shape, so a changed seed
    // gives a different rock under the same name.
    art.addMesh("rock_large", [] { return rock("rock_large", 81u, {2.4f, 1.6f, 2.0f}); });
    art.addMesh("rock_small", [] { return rock("rock_small", 82u, {0.9f, 0.6f, 0.8f}); });
    art.addMesh("rock_boulder", [] { return rock("rock_boulder", 83u, {4.0f, 3.0f, 3.6f}); });
    art.addMesh("tree_pine", pine);
    art.addMesh("tree_broadleaf", broadleaf);
    art.addMesh("crate", crate);
    art.addMesh("fence", fence);
    art.addMesh("tent", tent);
}

}  // namespace game::art
