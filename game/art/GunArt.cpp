/*
 * Builds the guns from a table of measurements, along with the knife, and draws side-view pictures
 * of them from the finished meshes. One function turns a table row into boxes and tubes; the
 * rocket launcher has a builder of its own, chosen by name. The muzzle position is worked out from
 * the same helpers and constants as the meshes, so it stays at the visible end of the barrel when
 * a measurement changes. Registration ties mesh, material and picture together through the gun's
 * name.
 */
#include "game/art/GunArt.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "game/art/ArtLibrary.h"
#include "game/art/MeshBuilder.h"
#include "game/art/Painter.h"

namespace game::art {

namespace {

enum class Magazine { None, Straight, Curved, Drum, Tube, Box };
enum class Sight { Iron, Dot, Scope, LongScope };

// What makes one gun look like itself. Lengths in metres; the gun points
// along -z with the grip under the origin.
struct GunShape {
    // Names the mesh and is what gunMuzzle compares with; the material and picture add "gun_" in
    // front.
    const char* name;
    float stock;  // behind the grip (0 = none)
    float body;   // receiver length
    float bodyHeight;
    float barrel;
    float barrelRadius;
    Magazine magazine;
    // Not read for a bullpup, whose magazine sits at a fixed 0.14 behind the grip.
    float magazineAt;  // along the receiver, 0 at the grip, negative forward
    Sight sight;
    bool handguard;
    bool bipod;
    bool pump;
    bool bullpup;  // magazine behind the grip
};

// The skinnable parts are near white so the skin texture shows; fittings are dark.
const glm::vec4 kBody{0.95f, 0.95f, 0.95f, 1.0f};
// Too dark for the list picture as it is; gunPicture lifts it to a visible grey.
const glm::vec4 kDark{0.16f, 0.16f, 0.17f, 1.0f};
const glm::vec4 kFurniture{0.75f, 0.75f, 0.72f, 1.0f};

// Hangs the magazine below bodyBottom, the height of the receiver's underside, at z along the gun.
void magazine(MeshBuilder& b, Magazine kind, float z, float bodyBottom) {
    b.setColor(kDark);
    switch (kind) {
        case Magazine::None:
            break;
        case Magazine::Straight:
            b.box({0, bodyBottom - 0.1f, z}, {0.03f, 0.2f, 0.05f});
            break;
        case Magazine::Curved:
            b.box({0, bodyBottom - 0.06f, z}, {0.03f, 0.12f, 0.06f});
            // Overlaps the upper box by a centimetre and sits 3 cm further forward, which gives
            // the bend.
            b.box({0, bodyBottom - 0.16f, z - 0.03f}, {0.03f, 0.1f, 0.06f});
            break;
        case Magazine::Drum:
            // The centre lies one radius below the receiver, so the drum just touches it.
            b.tube({0, bodyBottom - 0.09f, z}, 0.09f, 0.06f, 10);
            break;
        case Magazine::Box:
            b.box({0.02f, bodyBottom - 0.07f, z}, {0.1f, 0.14f, 0.12f});
            break;
        case Magazine::Tube:
            break;  // under the barrel, added with it
    }
}

// The back end of the receiver. A bullpup's reaches further behind the grip to make room for the
// magazine there.
float bodyBackOf(const GunShape& g) {
    return g.bullpup ? 0.25f : 0.06f;
}
float bodyFrontOf(const GunShape& g) {
    return -(g.body - bodyBackOf(g));
}
float barrelHeightOf(const GunShape& g) {
    return g.bodyHeight * 0.62f;
}
// The muzzle ring reaches this far beyond the barrel.
constexpr float kMuzzleRingBeyond = 0.005f;

// Adds the parts from the receiver outwards. Boxes and tubes are placed by their centres, hence
// the many half lengths, and the receiver's underside is at y = 0, its top at h.
engine::MeshRef gun(const GunShape& g) {
    MeshBuilder b;
    const float h = g.bodyHeight;
    // Receiver from the grip forwards (and backwards for a bullpup).
    const float bodyBack = bodyBackOf(g);
    const float bodyFront = bodyFrontOf(g);
    b.setColor(kBody);
    b.box({0, h * 0.5f, (bodyBack + bodyFront) * 0.5f}, {0.05f, h, g.body});
    // Grip, angled back a little.
    b.transform = glm::rotate(glm::mat4(1.0f), glm::radians(-15.0f), glm::vec3(1, 0, 0));
    b.setColor(kFurniture);
    b.box({0, -0.06f, 0.02f}, {0.035f, 0.13f, 0.045f});
    // Without this reset the parts that follow would be tilted like the grip.
    b.transform = glm::mat4(1.0f);
    b.setColor(kDark);
    b.box({0, -0.015f, -0.04f}, {0.01f, 0.03f, 0.06f});  // trigger guard
    // Stock.
    if (g.stock > 0.0f) {
        b.setColor(kFurniture);
        b.box({0, h * 0.45f, bodyBack + g.stock * 0.5f}, {0.04f, h * 0.6f, g.stock});
        // The butt plate, its back flush with the end of the stock. It is taller than the stock
        // and hangs below the receiver, down to -0.45 h.
        b.box({0, h * 0.2f, bodyBack + g.stock - 0.03f}, {0.045f, h * 1.3f, 0.06f});
    }
    // Barrel and what sits around it.
    const float barrelY = barrelHeightOf(g);
    b.setColor(kDark);
    b.tube({0, barrelY, bodyFront - g.barrel * 0.5f}, g.barrelRadius, g.barrel, 6);
    // The ring is 0.05 long and its front ends at bodyFront - barrel - kMuzzleRingBeyond, the same
    // point gunMuzzle returns.
    b.tube({0, barrelY, bodyFront - g.barrel + 0.025f - kMuzzleRingBeyond}, g.barrelRadius * 1.6f,
           0.05f, 6);
    if (g.handguard) {
        b.setColor(kFurniture);
        b.box({0, barrelY - 0.01f, bodyFront - g.barrel * 0.22f},
              {0.055f, h * 0.7f, g.barrel * 0.44f});
    }
    if (g.magazine == Magazine::Tube) {
        b.setColor(kDark);
        b.tube({0, barrelY - 0.04f, bodyFront - g.barrel * 0.4f}, g.barrelRadius * 1.3f,
               g.barrel * 0.8f, 6);
    }
    if (g.pump) {
        b.setColor(kFurniture);
        // Shares the axis of the tube magazine and is wider, 2.2 against 1.3 barrel radii, so it
        // wraps around it.
        b.tube({0, barrelY - 0.04f, bodyFront - 0.12f}, g.barrelRadius * 2.2f, 0.16f, 8);
    }
    magazine(b, g.magazine, g.bullpup ? 0.14f : g.magazineAt, 0.0f);
    // Sights.
    b.setColor(kDark);
    switch (g.sight) {
        case Sight::Iron:
            b.box({0, h + 0.015f, bodyFront + 0.02f}, {0.008f, 0.03f, 0.01f});
            b.box({0, h + 0.012f, bodyBack - 0.03f}, {0.02f, 0.024f, 0.01f});
            break;
        case Sight::Dot:
            b.box({0, h + 0.03f, (bodyBack + bodyFront) * 0.5f}, {0.04f, 0.05f, 0.07f});
            break;
        case Sight::Scope:
        case Sight::LongScope: {
            const float len = g.sight == Sight::LongScope ? 0.36f : 0.24f;
            const float z = (bodyBack + bodyFront) * 0.5f;
            b.tube({0, h + 0.05f, z}, 0.022f, len, 8);
            // The front lens end, wider than the eyepiece added next.
            b.tube({0, h + 0.05f, z - len * 0.5f}, 0.03f, 0.05f, 8);
            b.tube({0, h + 0.05f, z + len * 0.5f}, 0.027f, 0.04f, 8);
            // The mount rises from the receiver's top to 0.04 above it, while the scope's
            // underside is at 0.028, so the two meet without a gap.
            b.box({0, h + 0.02f, z}, {0.02f, 0.04f, 0.1f});
            break;
        }
    }
    if (g.bipod) {
        for (float s : {-1.0f, 1.0f}) {
            // Each leg is swung 20 degrees sideways about its upper end and then moved to the
            // barrel. The box hangs from 0 to -0.26, so the upper end stays on the barrel's axis
            // and the feet spread about 9 cm to either side.
            b.transform =
                glm::translate(glm::mat4(1.0f), {0, barrelY, bodyFront - g.barrel * 0.7f}) *
                glm::rotate(glm::mat4(1.0f), glm::radians(20.0f * s), glm::vec3(0, 0, 1));
            b.box({0, -0.13f, 0}, {0.012f, 0.26f, 0.012f});
        }
        b.transform = glm::mat4(1.0f);
    }
    return b.build(g.name);
}

// Values follow the order of the fields in GunShape, so a new field needs its place in every row.
// Of the rocket launcher's row only the name matters, because its mesh and muzzle come from the
// constants below.
const GunShape kGuns[] = {
    // name             stock body  h      barrel radius  magazine          at      sight guard
    // bipod  pump   bullpup
    {"pistol", 0.0f, 0.17f, 0.045f, 0.03f, 0.008f, Magazine::None, 0.0f, Sight::Iron, false, false,
     false, false},
    {"smg", 0.2f, 0.28f, 0.07f, 0.1f, 0.01f, Magazine::Straight, -0.08f, Sight::Iron, false, false,
     false, false},
    {"assault_rifle", 0.28f, 0.34f, 0.08f, 0.3f, 0.011f, Magazine::Curved, -0.1f, Sight::Iron, true,
     false, false, false},
    {"carbine", 0.24f, 0.3f, 0.08f, 0.22f, 0.011f, Magazine::Straight, -0.09f, Sight::Dot, true,
     false, false, false},
    {"bullpup_rifle", 0.0f, 0.62f, 0.1f, 0.14f, 0.011f, Magazine::Curved, 0.0f, Sight::Dot, false,
     false, false, true},
    {"battle_rifle", 0.3f, 0.4f, 0.085f, 0.38f, 0.013f, Magazine::Straight, -0.12f, Sight::Iron,
     true, false, false, false},
    {"marksman_rifle", 0.3f, 0.4f, 0.08f, 0.45f, 0.012f, Magazine::Straight, -0.12f, Sight::Scope,
     true, false, false, false},
    {"sniper_rifle", 0.34f, 0.42f, 0.075f, 0.55f, 0.012f, Magazine::Box, -0.1f, Sight::LongScope,
     false, true, false, false},
    {"heavy_sniper", 0.36f, 0.5f, 0.1f, 0.7f, 0.018f, Magazine::Box, -0.14f, Sight::LongScope,
     false, true, false, false},
    {"shotgun", 0.32f, 0.3f, 0.08f, 0.5f, 0.016f, Magazine::Tube, 0.0f, Sight::Iron, false, false,
     true, false},
    {"light_machine_gun", 0.3f, 0.46f, 0.11f, 0.45f, 0.015f, Magazine::Drum, -0.12f, Sight::Iron,
     true, true, false, false},
    {"rocket_launcher", 0.0f, 0.9f, 0.12f, 0.0f, 0.0f, Magazine::None, 0.0f, Sight::Dot, false,
     false, false, true},
};

// The launcher's tube, its mouth ring and where the ring ends.
constexpr glm::vec3 kLauncherTubeAt{0, 0.12f, -0.2f};
// The ring covers -0.68 to -0.76, overlapping the tube, whose front is at -0.7.
constexpr glm::vec3 kLauncherMouthAt{0, 0.12f, -0.72f};
constexpr float kLauncherMouthLength = 0.08f;

engine::MeshRef rocketLauncher() {
    MeshBuilder b;
    b.setColor(kBody);
    b.tube(kLauncherTubeAt, 0.05f, 1.0f, 10);
    b.setColor(kDark);
    b.tube(kLauncherMouthAt, 0.065f, kLauncherMouthLength, 10);
    b.tube({0, 0.12f, 0.32f}, 0.06f, 0.06f, 10);
    b.box({0, 0.2f, -0.2f}, {0.03f, 0.06f, 0.12f});
    b.setColor(kFurniture);
    b.box({0, 0.02f, 0}, {0.035f, 0.14f, 0.045f});
    b.box({0, 0.02f, -0.3f}, {0.035f, 0.12f, 0.04f});
    return b.build("rocket_launcher");
}

engine::MeshRef knife() {
    MeshBuilder b;
    b.setColor(0.8f, 0.82f, 0.85f);
    b.triangle({0, 0.0f, -0.02f}, {0, 0.035f, -0.02f}, {0, 0.03f, -0.2f});
    // The same blade wound the other way, so it shows from either side; the thin box after it
    // gives it thickness.
    b.triangle({0, 0.035f, -0.02f}, {0, 0.0f, -0.02f}, {0, 0.03f, -0.2f});
    b.box({0, 0.018f, -0.11f}, {0.004f, 0.03f, 0.18f});
    b.setColor(kDark);
    b.box({0, 0.018f, -0.015f}, {0.02f, 0.06f, 0.012f});
    b.setColor(0.3f, 0.22f, 0.15f);
    b.box({0, 0.018f, 0.045f}, {0.022f, 0.028f, 0.11f});
    return b.build("knife");
}

// A side view of a gun, white on clear, for the armoury's list.
engine::TextureRef gunPicture(const engine::Mesh& mesh, const std::string& name) {
    const glm::vec3 lo = mesh.boundsMin, hi = mesh.boundsMax;
    const float spanZ = hi.z - lo.z, spanY = hi.y - lo.y;
    // The tighter direction sets the scale, and 0.9 leaves a margin of 5 % at each end. The
    // assault rifle is 0.925 long and 0.32 high: 0.925 / 2.5 = 0.37 is the larger, so the scale is
    // about 2.43 and the gun fills 0.9 of the width.
    const float scale = 0.9f / std::max(spanZ / 2.5f, spanY);  // picture is 2.5 : 1
    Painter p(320, 128);
    auto at = [&](const glm::vec3& v) {
        // Muzzle to the right: -z maps to +x.
        return glm::vec2(0.5f + (-(v.z - (lo.z + hi.z) * 0.5f)) * scale / 2.5f,
                         0.5f + (v.y - (lo.y + hi.y) * 0.5f) * scale);
    };
    // Comparing i + 2 also copes with an empty mesh, where size minus two would wrap around.
    // Nothing sorts the faces by depth, so where they overlap their order in the mesh decides.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // A face's normal and colour are its last corner's.
        const auto& last = mesh.vertices[mesh.indices[i + 2]];
        // Seen from +x: faces towards the viewer get 0.85, tops and undersides 1.0, and faces
        // turned away 0.55.
        const float shade = 0.7f + 0.3f * std::fabs(last.normal.y) + 0.15f * last.normal.x;
        const glm::vec3 c = glm::clamp(glm::vec3(last.color) * shade * 1.1f, 0.0f, 1.0f);
        p.polygon({at(mesh.vertices[mesh.indices[i]].position),
                   at(mesh.vertices[mesh.indices[i + 1]].position), at(last.position)},
                  {glm::max(c, glm::vec3(0.35f)), 1.0f});
    }
    return p.texture(name);
}

}  // namespace

// In the mesh's own coordinates, so the caller still has to apply the gun's placement. Names not
// in the table, the knife among them, give no value.
std::optional<glm::vec3> gunMuzzle(std::string_view model) {
    for (const GunShape& g : kGuns) {
        if (model != g.name) continue;
        if (model == "rocket_launcher")
            return kLauncherMouthAt - glm::vec3(0, 0, kLauncherMouthLength * 0.5f);
        // For the assault rifle this is (0, 0.0496, -0.585): 0.62 of the height 0.08, and -0.28 -
        // 0.3 - 0.005.
        return glm::vec3(0, barrelHeightOf(g), bodyFrontOf(g) - g.barrel - kMuzzleRingBeyond);
    }
    return std::nullopt;
}

void registerGunArt(ArtLibrary& art) {
    for (const GunShape& g : kGuns) {
        const std::string name = g.name;
        if (name == "rocket_launcher")
            art.addMesh(name, rocketLauncher);
        else
            art.addMesh(name, [g] { return gun(g); });
        // Each gun has its own material so a skin on one gun leaves the others be.
        art.addMaterial("gun_" + name, [](engine::Material& m, ArtLibrary& a) {
            // Looked up when the material is first asked for, not at registration.
            m.mainTexture = a.texture("skin_factory");
        });
        // The name is copied because the maker runs long after this loop; the library is held by
        // reference, as it owns the maker. The mesh is never null here, since it was registered
        // under the same name just above.
        art.addPicture("gun_" + name,
                       [&art, name] { return gunPicture(*art.mesh(name), "gun_" + name); });
    }
    art.addMesh("knife", knife);
    art.addPicture("gun_knife", [&art] { return gunPicture(*art.mesh("knife"), "gun_knife"); });
}

}  // namespace game::art
