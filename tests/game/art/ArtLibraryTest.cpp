/*
 * Checks the procedural art from three sides: how ArtLibrary shares, releases and remakes what it
 * hands out, what MeshBuilder produces, and whether the terrain drawn matches the terrain walked
 * on. The mesh helpers at the top are used first on small shapes with known answers and then on
 * every mesh the library registers, so a new mesh is tested as soon as it has a name. Sharing is
 * checked by comparing pointers, because scenes rely on getting the same object for the same name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Terrain.h"

namespace {

using game::art::ArtLibrary;

// Checks that hold for any mesh the renderer is given.
void expectWellFormed(const engine::Mesh& m, const std::string& name) {
    // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
    ASSERT_FALSE(m.vertices.empty()) << name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << name;
    // Later helpers index the vertices without checking, so every index has to be in range.
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size()) << name;
    for (const auto& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
        // The bounds are widened by 1e-4 on each axis to allow for rounding.
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, m.boundsMin - 1e-4f)))
            << name << " bounds";
        ASSERT_TRUE(glm::all(glm::lessThanEqual(v.position, m.boundsMax + 1e-4f)))
            << name << " bounds";
    }
}

// Faces are drawn flat with their last corner's normal: that corner must carry the face's own.
void expectFacesLitByTheirOwnNormal(const engine::Mesh& m, const std::string& name) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position,
                        b = m.vertices[m.indices[i + 1]].position;
        const engine::Vertex& last = m.vertices[m.indices[i + 2]];
        // The cross product follows the winding, so a face listed the wrong way round gives a dot
        // product near -1. A face without area normalises to NaN and fails the comparison too. The
        // limit of 0.999 allows about 2.5 degrees.
        const glm::vec3 face = glm::normalize(glm::cross(b - a, last.position - a));
        ASSERT_GT(glm::dot(face, last.normal), 0.999f) << name << " face " << i / 3;
    }
}

TEST(ArtLibrary, LetsGoOfTheArtNoSceneHoldsAndMakesItAgainWhenAsked) {
    ArtLibrary art;
    int made = 0;
    art.addMesh("probe", [&made] {
        ++made;
        return std::make_shared<engine::Mesh>();
    });
    art.addTexture("probe_tex", [] { return std::make_shared<engine::Texture>(); });
    art.addMaterial("probe_mat", [](engine::Material& m, ArtLibrary& a) {
        m.mainTexture = a.texture("probe_tex");
    });
    auto held = art.mesh("probe");
    const auto material = art.material("probe_mat");
    // Neither result is kept, so grass and the crosshair have no holder outside the library. Only
    // grass is counted below, as pictures are not released.
    art.texture("grass");
    art.picture("crosshair");

    const ArtLibrary::Released first = art.releaseUnused();
    EXPECT_EQ(first.meshes, 0) << "a mesh in use stays";
    EXPECT_EQ(first.textures, 1) << "grass goes; the material's texture stays";
    EXPECT_EQ(art.mesh("probe"), held) << "the same mesh, not a copy";
    EXPECT_EQ(made, 1);
    // The material's own pointer kept this texture alive. Had it been released, the library would
    // now make a second one and the pointers would differ.
    EXPECT_EQ(material->mainTexture, art.texture("probe_tex"));

    // This was the last holder outside the library, since the lookup above returned only a
    // temporary.
    held.reset();
    EXPECT_EQ(art.releaseUnused().meshes, 1);
    EXPECT_NE(art.mesh("probe"), nullptr);
    EXPECT_EQ(made, 2) << "made again on the next request";
    EXPECT_EQ(art.releaseUnused().textures, 0) << "pictures are kept";
}

TEST(ArtLibrary, AWorldLetsGoOfTheLeftSceneArtAtTheSwitch) {
    engine::Engine world;
    auto& art = ArtLibrary::keepIn(world, std::make_unique<ArtLibrary>());
    // A weak pointer watches the mesh without holding it, so it expires as soon as the scene and
    // the library have both let go.
    std::weak_ptr<engine::Mesh> lamp;
    world.scenes().add("A", 0, [&](engine::Scene& s) {
        auto mesh = art.mesh("lamp_post");
        lamp = mesh;
        s.createEntity("Lamp").addComponent<engine::MeshRenderer>().mesh = mesh;
    });
    world.scenes().add("B", 1, [](engine::Scene&) {});
    world.loadSceneNow("A");
    EXPECT_FALSE(lamp.expired());
    // The switch is requested here and has been carried out by the end of the next frame, release
    // included. Nothing in this test calls releaseUnused itself.
    world.scenes().load("B");
    world.frame(1.0f / 60.0f);
    EXPECT_TRUE(lamp.expired()) << "scene A is gone and nothing else holds its lamp";
    EXPECT_TRUE(world.log().contains("art: let go of 1 meshes and 0 textures no scene holds"));
}

// The outward check at the end needs convex shapes with the origin inside them, which is why the
// cylinder and the cone start at y = -0.5.
TEST(MeshBuilder, ClosedShapesFaceOutwards) {
    struct Shape {
        const char* name;
        std::function<void(game::art::MeshBuilder&)> make;
    };
    const Shape shapes[] = {
        {"box",
         [](auto& b) {
             b.box({0, 0, 0}, {2, 1, 3});
         }},
        {"cylinder",
         [](auto& b) {
             b.cylinder({0, -0.5f, 0}, 1.0f, 1.0f, 7);
         }},
        {"cone",
         [](auto& b) {
             b.cone({0, -0.5f, 0}, 1.0f, 1.0f, 6);
         }},
        {"tube",
         [](auto& b) {
             b.tube({0, 0, 0}, 0.5f, 2.0f, 8);
         }},
        {"sphere",
         [](auto& b) {
             b.sphere({0, 0, 0}, 1.0f, 4, 8);
         }},
    };
    // Through a mirror too: the winding is turned back so the outside stays out.
    for (const float mirror : {1.0f, -1.0f})
        for (const Shape& s : shapes) {
            game::art::MeshBuilder b;
            // A scale of -1 on one axis reverses the winding of every triangle, so the builder has
            // to swap it back.
            b.transform = glm::scale(glm::mat4(1.0f), {mirror, 1.0f, 1.0f});
            s.make(b);
            auto mesh = b.build(s.name);
            const std::string name = s.name + std::string(mirror < 0 ? " mirrored" : "");
            expectWellFormed(*mesh, name);
            expectFacesLitByTheirOwnNormal(*mesh, name);
            EXPECT_TRUE(mesh->closed) << name;
            // Around the origin, every face's winding points away from the centre.
            for (size_t i = 0; i < mesh->indices.size(); i += 3) {
                const glm::vec3 a = mesh->vertices[mesh->indices[i]].position,
                                b1 = mesh->vertices[mesh->indices[i + 1]].position,
                                c = mesh->vertices[mesh->indices[i + 2]].position;
                // The sum a + b1 + c points from the origin towards the face's centre. On the
                // box's right side x is 1 at each corner, so the sum has x = 3 and an outward
                // normal gives a positive product.
                EXPECT_GT(glm::dot(glm::cross(b1 - a, c - a), a + b1 + c), 0.0f)
                    << name << " face " << i / 3;
            }
        }
}

TEST(MeshBuilder, ALooseFaceOpensTheMeshAndAFlatQuadSharesItsDiagonal) {
    game::art::MeshBuilder solid;
    solid.box({0, 0, 0}, {1, 2, 3});
    auto box = solid.build("box");
    EXPECT_TRUE(box->closed);
    // Corners are not shared between faces, as each face needs its own normal: 6 x 4 = 24
    // vertices, and 6 x 2 triangles x 3 = 36 indices.
    EXPECT_EQ(box->vertices.size(), 24u) << "four corners a face";
    EXPECT_EQ(box->indices.size(), 36u);

    game::art::MeshBuilder withSolid;
    withSolid.append(*box);
    EXPECT_TRUE(withSolid.build("copy")->closed) << "a closed mesh appended stays closed";

    game::art::MeshBuilder loose;
    loose.box({0, 0, 0}, {1, 1, 1});
    // One sheet is enough to open the whole mesh, even next to a closed box.
    loose.quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1});
    auto opened = loose.build("box and sheet");
    EXPECT_FALSE(opened->closed) << "a sheet is seen from both sides";
    game::art::MeshBuilder afterOpen;
    afterOpen.append(*opened);
    // Adding a closed part after an open one must not mark the result closed again.
    afterOpen.box({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(afterOpen.build("open copy")->closed);
    game::art::MeshBuilder single;
    single.triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_FALSE(single.build("triangle")->closed);

    // A bent quad's halves share the diagonal's ends, each half lit by a corner of its own.
    game::art::MeshBuilder bent;
    // The third corner is raised to y = 1, so the two halves have different normals. Four vertices
    // still suffice if each half lists its unshared corner last, because that one decides the
    // lighting.
    bent.quad({0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 0, 1});
    auto twisted = bent.build("bent");
    EXPECT_EQ(twisted->vertices.size(), 4u);
    expectFacesLitByTheirOwnNormal(*twisted, "bent");
}

TEST(MeshBuilder, TheCoarseStandInLeavesOutTheSmallPartsOnly) {
    game::art::MeshBuilder b;
    b.box({0, 0, 0}, {1, 2, 1});
    b.tube({0, 1.2f, 0}, 0.05f, 0.1f, 6);  // one part, though made as a cylinder
    // Both knobs are left out of the coarse mesh, and the larger one gives the detail size of 0.2.
    b.box({0.6f, 0, 0}, {0.2f, 0.2f, 0.2f});
    auto mesh = b.build("body with knobs");
    ASSERT_NE(mesh->coarse, nullptr);
    game::art::MeshBuilder body;
    body.box({0, 0, 0}, {1, 2, 1});
    EXPECT_EQ(mesh->coarse->vertices.size(), body.build("body")->vertices.size())
        << "the body alone";
    EXPECT_EQ(mesh->coarse->indices.size(), 36u);
    EXPECT_FLOAT_EQ(mesh->detailSize, 0.2f) << "the largest part left out";
    EXPECT_TRUE(mesh->coarse->closed);
    EXPECT_EQ(mesh->coarse->boundsMin, mesh->boundsMin) << "culled and placed as the whole";
    expectWellFormed(*mesh->coarse, "coarse");

    game::art::MeshBuilder plain;
    plain.box({0, 0, 0}, {1, 1, 1});
    plain.box({1, 0, 0}, {1, 1, 1});
    auto blocks = plain.build("two blocks");
    EXPECT_EQ(blocks->coarse, nullptr) << "nothing small to leave out";
    EXPECT_EQ(blocks->detailSize, 0.0f);
}

// Each edge of a closed mesh is walked once each way (corners matched to a tenth of a
// millimetre), and its volume is positive: nothing seen through a gap, no face inside out.
void expectClosedSolid(const engine::Mesh& m, const std::string& name) {
    // Vertices at one place but with different normals must count as one corner, so positions are
    // compared as whole tenths of a millimetre: 0.50003 and 0.49998 both become 5000.
    auto key = [](const glm::vec3& p) {
        return std::array<long, 3>{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f),
                                   std::lround(p.z * 1e4f)};
    };
    // Each face adds 1 to an edge in its own direction and takes 1 from the reverse. A neighbour
    // walking the edge the other way brings both back to 0, while an edge with one face leaves +1
    // and -1 and so counts as two unpaired entries.
    std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
    double volume = 0.0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 p[3] = {m.vertices[m.indices[i]].position,
                                m.vertices[m.indices[i + 1]].position,
                                m.vertices[m.indices[i + 2]].position};
        // Signed volume of the tetrahedron between the face and the origin. Over a closed mesh the
        // parts outside cancel, wherever the origin lies, and reversed winding makes the total
        // negative.
        volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0;
        for (int k = 0; k < 3; ++k) {
            const auto from = key(p[k]), to = key(p[(k + 1) % 3]);
            // Corners that round to the same point form no edge.
            if (from == to) continue;
            ++edges[{from, to}];
            --edges[{to, from}];
        }
    }
    int unpaired = 0;
    for (const auto& [edge, count] : edges) unpaired += count != 0;
    EXPECT_EQ(unpaired, 0) << name << ": edges without a face on their other side";
    EXPECT_GT(volume, 0.0) << name << " is inside out";
}

TEST(MeshBuilder, TransformPlacesShapesAndDegenerateTrianglesAreDropped) {
    game::art::MeshBuilder b;
    b.transform = glm::mat4(1.0f);
    // The last column of a glm matrix is the translation, so the unit box is centred on x = 10 and
    // spans 9.5 to 10.5.
    b.transform[3] = glm::vec4(10, 0, 0, 1);
    b.box({0, 0, 0}, {1, 1, 1});
    b.triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});  // a line, not a face
    auto mesh = b.build("moved");
    EXPECT_EQ(mesh->indices.size(), 36u);
    EXPECT_NEAR(mesh->boundsMin.x, 9.5f, 1e-5f);
    EXPECT_NEAR(mesh->boundsMax.x, 10.5f, 1e-5f);
}

TEST(ArtLibrary, EveryRegisteredMeshIsWellFormedAndShared) {
    ArtLibrary art;
    const auto names = art.meshNames();
    EXPECT_GE(names.size(), 50u);
    for (const auto& name : names) {
        auto mesh = art.mesh(name);
        ASSERT_NE(mesh, nullptr) << name;
        expectWellFormed(*mesh, name);
        // The ground the physics walks on is never drawn.
        if (name != "terrain_collision") expectFacesLitByTheirOwnNormal(*mesh, name);
        // Terrain tiles are marked closed although they are open sheets, so names starting with
        // "terrain" are kept out of the solid check.
        if (mesh->closed && name.rfind("terrain", 0) != 0) expectClosedSolid(*mesh, name);
        EXPECT_EQ(art.mesh(name), mesh) << "asked twice, made once: " << name;
    }
    // An unknown mesh name gives null, whereas an unknown material name still gives a material.
    EXPECT_EQ(art.mesh("no such mesh"), nullptr);
}

TEST(ArtLibrary, HasTheArtTheGameAsksFor) {
    ArtLibrary art;
    for (const char* name :
         {"terrain",    "lake",        "building",       "wall",          "bunker",
          "rock_large", "tree_pine",   "gunship_body",   "gunship_rotor", "gunship_wreck",
          "knife",      "oil_drum",    "checkpost",      "chest",         "crown",
          "compass",    "key",         "door",           "monster",       "muzzle_flash",
          "explosion",  "enemy_torso", "prisoner_torso", "king_torso"})
        EXPECT_NE(art.mesh(name), nullptr) << name;
    for (const char* name :
         {"icon_sound_on", "icon_sound_off", "crosshair", "scope", "gun_sniper_rifle"})
        EXPECT_NE(art.picture(name), nullptr) << name;
}

TEST(ArtLibrary, AtLeastTenGunsWithTheirOwnSilhouettes) {
    ArtLibrary art;
    std::set<std::pair<int, int>> shapes;  // length and height in centimetres
    int guns = 0;
    for (const auto& name : art.pictureNames()) {
        // Each gun picture is tied to its mesh by name: "gun_sniper_rifle" without its first four
        // characters is "sniper_rifle". The knife has such a picture too but is not counted as a
        // gun.
        if (name.rfind("gun_", 0) != 0 || name == "gun_knife") continue;
        auto mesh = art.mesh(name.substr(4));
        ASSERT_NE(mesh, nullptr) << name;
        ++guns;
        const glm::vec3 size = mesh->boundsMax - mesh->boundsMin;
        // Sizes are rounded to centimetres, so guns of 1.204 and 1.196 long both give 120 and need
        // different heights. The set drops duplicates, which makes it smaller than the gun count
        // if two match.
        shapes.insert({static_cast<int>(std::lround(size.z * 100)),
                       static_cast<int>(std::lround(size.y * 100))});
    }
    EXPECT_GE(guns, 10);
    EXPECT_EQ(static_cast<int>(shapes.size()), guns) << "no two guns share an outline";
    EXPECT_NE(art.mesh("sniper_rifle"), nullptr);
    EXPECT_NE(art.mesh("assault_rifle"), nullptr);
}

TEST(ArtLibrary, MaterialsAreSharedByNameSoASkinShowsEverywhere) {
    ArtLibrary art;
    auto a = art.material("gun_sniper_rifle");
    auto b = art.material("gun_sniper_rifle");
    EXPECT_EQ(a, b);
    ASSERT_NE(a->mainTexture, nullptr);
    // This changes the one shared material through a pointer, so later lookups of the name see the
    // skin as well.
    a->mainTexture = art.texture("skin_gold");
    EXPECT_EQ(art.material("gun_sniper_rifle")->mainTexture, art.texture("skin_gold"));
    EXPECT_NE(art.material("gun_smg")->mainTexture, art.texture("skin_gold"))
        << "other guns keep theirs";
    EXPECT_TRUE(art.material("water")->transparent);
    EXPECT_NE(art.material("anything else"), nullptr);
}

TEST(ArtLibrary, PicturesAreFullTexturesWithShape) {
    ArtLibrary art;
    for (const auto& name : art.pictureNames()) {
        auto p = art.picture(name);
        ASSERT_NE(p, nullptr) << name;
        ASSERT_EQ(p->rgba.size(), static_cast<size_t>(p->width * p->height * 4)) << name;
        int opaque = 0, clear = 0;
        // Starts at 3 and steps by 4 to read the alpha byte of each pixel. A value such as 60
        // counts as neither opaque nor clear, so soft edges do not decide the result.
        for (size_t i = 3; i < p->rgba.size(); i += 4) {
            opaque += p->rgba[i] > 100;
            clear += p->rgba[i] < 20;
        }
        EXPECT_GT(opaque, 0) << name << " draws something";
        // These two may fill their whole area, so they only have to draw something.
        if (name != "white" && name != "rounded") {
            EXPECT_GT(clear, 0) << name << " has a shape, not a block";
        }
    }
    // The two sound icons must not be the same picture.
    EXPECT_NE(art.picture("icon_sound_on")->rgba, art.picture("icon_sound_off")->rgba);
}

TEST(TerrainShape, ValleyLakeAndMountains) {
    using game::art::TerrainShape;
    EXPECT_LT(std::fabs(TerrainShape::height(0, 0)), 4.0f) << "room for a base in the middle";
    // The lake centre is a ground position: its y is the world's z.
    EXPECT_LT(TerrainShape::height(TerrainShape::kLakeCentre.x, TerrainShape::kLakeCentre.y),
              TerrainShape::kWaterLevel - 1.0f);
    float highest = -1e9f;
    for (int a = 0; a < 36; ++a) {
        // Steps of 0.1745 radians are about 10 degrees, so 36 of them go once round a circle of
        // radius 280. Only the highest sample has to pass 60, so gaps between mountains are
        // allowed.
        const float r = 280.0f, t = static_cast<float>(a) * 0.1745f;
        highest = std::max(highest, TerrainShape::height(std::cos(t) * r, std::sin(t) * r));
    }
    EXPECT_GT(highest, 60.0f) << "mountains around the edge";
    const glm::vec3 n = TerrainShape::normal(0, 0);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    // An upward part above 0.7 means the ground at the centre slopes by less than about 46
    // degrees.
    EXPECT_GT(n.y, 0.7f);
    // The mesh follows the same shape, so what is seen is what is walked on.
    ArtLibrary art;
    auto terrain = art.mesh("terrain");
    // Every 997th vertex is a sample that keeps the test short while still reaching across the
    // mesh.
    for (size_t i = 0; i < terrain->vertices.size(); i += 997) {
        const glm::vec3 p = terrain->vertices[i].position;
        EXPECT_NEAR(p.y, TerrainShape::height(p.x, p.z), 1e-3f);
    }
}

// A triangle by its corners, whichever corner it is listed from.
using Face = std::array<std::array<float, 3>, 3>;
// A multiset keeps repeated faces, so a triangle drawn twice does not pass for one.
std::multiset<Face> facesOf(const engine::Mesh& m) {
    std::multiset<Face> faces;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Face f;
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3 p = m.vertices[m.indices[i + k]].position;
            f[k] = {p.x, p.y, p.z};
        }
        // Rotating the smallest corner to the front makes ABC, BCA and CAB equal but keeps ACB
        // apart. Sorting the corners would lose the winding and hide a flipped face.
        std::rotate(f.begin(), std::min_element(f.begin(), f.end()), f.end());
        faces.insert(f);
    }
    return faces;
}

TEST(TerrainShape, TheTilesDrawnAreTheGroundWalkedOn) {
    using game::art::TerrainShape;
    ArtLibrary art;
    // Faces from all tiles are pooled, as the collision ground is a single mesh. Coordinates are
    // compared exactly, so tiles and collision mesh must arrive at identical floats.
    std::multiset<Face> drawn;
    for (int x = 0; x < TerrainShape::kTiles; ++x)
        for (int z = 0; z < TerrainShape::kTiles; ++z) {
            auto tile = art.mesh(game::art::terrainTileName(x, z));
            ASSERT_NE(tile, nullptr) << x << "," << z;
            EXPECT_TRUE(tile->closed) << "seen from above only, so its back faces are skipped";
            for (const Face& f : facesOf(*tile)) drawn.insert(f);
            // Shared corners: far fewer vertices than three per face.
            EXPECT_LT(tile->vertices.size(), tile->indices.size() * 2 / 3) << x << "," << z;
        }
    const auto walked = facesOf(*art.mesh("terrain_collision"));
    // The sizes are compared first so that a failure shows both counts; the next check reports
    // only its message, not the faces.
    EXPECT_EQ(drawn.size(), walked.size());
    EXPECT_TRUE(drawn == walked) << "every tile face is a face of the collision ground";
}

}  // namespace
