#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

// An enemy character placed in a level.
struct SoldierPlacement {
    enum class Kind { Soldier, Sniper, Monster };
    Kind kind = Kind::Soldier;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about Y; 0 looks along -Z
    int burstShots = 0;
    int randomShots = 0;
    float damage = 10.0f;
    // How far (metres, each way) a shot strays from the aim point: lower is a better shot.
    float inaccuracy = 0.5f;
    float hitPoints = 100.0f;
    bool victom = false;
    bool posted = false;  // holds his post (a roof, a tower) instead of running at the player
    std::vector<glm::vec3> patrol;  // waypoints walked in order, then again from the first
};

struct ObjectiveKind;

// The extra objective of a level: what stands where, switched on by the mission.
struct ObjectivePlacement {
    const ObjectiveKind* kind = nullptr;  // an entry of objectiveKinds()
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    glm::vec3 size{2.0f, 3.0f, 2.0f};        // the trigger volume of rooms and chests
    glm::vec3 doorOffset{0.0f, 0.0f, 0.0f};  // where the door the drum guards slides to
};

// A gunship and the ring of waypoints it flies round the player.
struct GunshipPlacement {
    glm::vec3 position{0.0f};
    float ringRadius = 40.0f;
    float ringHeight = 20.0f;
    int ringPoints = 8;
    float fireRadiusMin = 15.0f;
    float fireRadiusMax = 80.0f;
    float speed = 1.5f;
    bool loop = true;
    float hitPoints = 300.0f;
};

// Level geometry: cover, walls, buildings, and what makes a base: towers, bunkers, tents,
// lamps, a railway, a launch pad. The position is the middle of the box that stops bullets.
struct PropPlacement {
    enum class Kind {
        Box,
        Wall,
        Rock,
        Building,
        Rooftop,  // a flat-roofed block whose roof can be stood on
        Tower,    // a watchtower; the box is its legs up to the platform
        Bunker,
        Sandbags,
        Tent,
        Fence,
        Tree,
        Lamp,  // a lamp post
        Rails,
        LaunchPad
    };
    Kind kind = Kind::Box;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    float yaw = 0.0f;
};

// One level of a campaign as its file describes it.
struct LevelLayout {
    int level = 0;
    glm::vec3 start{0.0f};
    float startYaw = 0.0f;
    std::vector<SoldierPlacement> soldiers;
    // A main target that appears only after the minimum kills.
    std::optional<SoldierPlacement> lateTarget;
    std::optional<ObjectivePlacement> objective;
    std::vector<GunshipPlacement> wave;
    std::vector<GunshipPlacement> spares;  // replacements the mission may call in
    std::vector<PropPlacement> props;
};

// The levels of one campaign file, level k at index k - 1.
struct CampaignLayouts {
    std::string file;
    std::vector<LevelLayout> levels;
    const LevelLayout* level(int n) const {
        return n >= 1 && n <= static_cast<int>(levels.size()) ? &levels[n - 1] : nullptr;
    }
};

}  // namespace game
