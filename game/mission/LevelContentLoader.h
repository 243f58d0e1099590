#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/mission/LevelLayout.h"
#include "game/mission/LevelTable.h"

namespace game {

// Reads the level tables and the campaign layouts from their JSON files and checks them.
// On failure the result is empty and `error` names the file and what is wrong with it.
std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, std::string& error);
std::optional<CampaignLayouts> loadCampaignLayouts(const std::filesystem::path& file,
                                                   int expectedLevels, std::string& error);

// The same from text already read (tests feed broken files this way); `name` stands for the
// file in messages.
std::optional<LevelTable> parseLevelTable(const std::string& text, const std::string& name,
                                          std::string& error);
std::optional<CampaignLayouts> parseCampaignLayouts(const std::string& text,
                                                    const std::string& name, int expectedLevels,
                                                    std::string& error);

}  // namespace game
