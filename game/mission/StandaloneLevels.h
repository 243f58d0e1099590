#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One soldier of a stand-alone level.
struct StandaloneSoldier {
    glm::vec3 position{0.0f};
    float speed = 4.0f;      // units per second when he runs at the player
    float fireDelay = 2.5f;  // seconds between his shots
};

// A block of cover or wall.
struct StandaloneCover {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

// The layout of one stand-alone level scene: what the scene builder places.
struct StandaloneLevel {
    std::string scene;  // the scene's name: "1".."10", "Level15"
    int buildIndex = 0;
    float time = 90.0f;  // the countdown's start, seconds
    int totalEnemies = 0;
    glm::vec3 start{0.0f};
    float startYaw = 0.0f;  // degrees, turning right
    std::vector<StandaloneSoldier> soldiers;
    std::vector<StandaloneCover> cover;
    std::optional<glm::vec3> objective;  // where the scene's objective object stands
    std::optional<glm::vec3> doors;      // the doors the key or the drum opens
    std::optional<glm::vec3> drum;       // an oil drum that finishes the level when blasted
};

struct StandaloneLevels {
    std::vector<StandaloneLevel> levels;
    const StandaloneLevel* byScene(const std::string& scene) const;
};

// The scenes whose objective object stands somewhere of its own ("3".."10").
bool standaloneSceneHasObjective(const std::string& scene);

// Reads assets/standalone/levels.json (or `file`) and checks it; on a fault the result is empty
// and `error` names the file, the entry and the field.
std::optional<StandaloneLevels> loadStandaloneLevels(const std::filesystem::path& file,
                                                     std::string& error);
std::optional<StandaloneLevels> parseStandaloneLevels(const std::string& text,
                                                      const std::string& name, std::string& error);
std::filesystem::path standaloneLevelsFile();

}  // namespace game
