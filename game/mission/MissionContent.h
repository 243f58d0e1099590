#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/mission/LevelLayout.h"
#include "game/mission/LevelTable.h"

namespace game {

// Everything the mission scene is built from: the level tables and the layouts of the
// campaigns, read from assets/levels once per process.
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
    // The game's own folder, read once and then shared.
    static const Loaded& standard();
    static std::filesystem::path standardDir();
};

}  // namespace game
