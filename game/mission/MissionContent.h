#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/mission/LevelLayout.h"
#include "game/mission/LevelTable.h"

namespace engine {
class Engine;
}

namespace game {

// Everything the mission scene is built from: the level tables and the layouts of the
// campaigns, read from assets/levels once per world.
struct MissionContent {
    LevelTable table;
    CampaignLayouts day;
    CampaignLayouts chiefRescue;  // also played as CommandoNight
    CampaignLayouts airstrike;
    CampaignLayouts night;

    struct Loaded {
        std::shared_ptr<const MissionContent> content;  // null on failure
        std::string error;                              // names the file and the fault
        bool ok() const { return content != nullptr; }
    };

    // Reads and checks every file of a levels folder. Never throws.
    static Loaded load(const std::filesystem::path& levelsDir);
    // What a world builds its missions from: what was served to its engine, or else the
    // game's own folder, read the first time the world asks.
    static const Loaded& of(engine::Engine& engine);
    // Hands `loaded` (content or the fault that stopped it) to the engine for `of` to answer.
    static const Loaded& serve(engine::Engine& engine, Loaded loaded);
    static std::filesystem::path standardDir();
};

}  // namespace game
