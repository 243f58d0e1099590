#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mission/LevelContentLoader.h"
#include "game/mission/MissionContent.h"

namespace game {
namespace {

int ordinaryEnemies(const LevelLayout& l) {
    int n = 0;
    for (const SoldierPlacement& s : l.soldiers) n += s.victom ? 0 : 1;
    return n;
}
int victims(const LevelLayout& l) {
    int n = 0;
    for (const SoldierPlacement& s : l.soldiers) n += s.victom ? 1 : 0;
    return n;
}

TEST(LevelContent, TheGameFilesLoad) {
    const auto& loaded = MissionContent::standard();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.content->day.levels.size(), 15u);
    EXPECT_EQ(loaded.content->chiefRescue.levels.size(), 15u);
    EXPECT_EQ(loaded.content->airstrike.levels.size(), 20u);
}

// The enemies each objective text asks for (guards plus snipers; main targets apart).
TEST(LevelContent, EveryLevelHoldsTheEnemiesItsObjectiveNames) {
    const auto& c = *MissionContent::standard().content;
    const std::vector<int> day{2, 4, 4, 5, 6, 7, 5, 8, 10, 12, 8, 10, 11, 12, 12};
    const std::vector<int> rescue{6, 7, 6, 8, 9, 8, 9, 8, 8, 10, 6, 10, 12, 13, 14};
    const std::vector<int> air{5,  7, 5,  7,  6,  4,  9,  5,  9,  10,
                               14, 9, 11, 16, 12, 16, 16, 14, 14, 18};
    for (size_t i = 0; i < day.size(); ++i)
        EXPECT_EQ(ordinaryEnemies(c.day.levels[i]), day[i]) << "Day " << i + 1;
    for (size_t i = 0; i < rescue.size(); ++i)
        EXPECT_EQ(ordinaryEnemies(c.chiefRescue.levels[i]), rescue[i]) << "ChiefRescue " << i + 1;
    for (size_t i = 0; i < air.size(); ++i)
        EXPECT_EQ(ordinaryEnemies(c.airstrike.levels[i]), air[i]) << "Airstrike " << i + 1;
}

TEST(LevelContent, ObjectivesMainTargetsAndGunshipsStandWhereTheTablesNeedThem) {
    const auto& c = *MissionContent::standard().content;
    using K = ObjectivePlacement::Kind;
    const K dayObjectives[] = {K::Drum,    K::Prisoner, K::CheckPost, K::Chests,
                               K::Monster, K::Crown,    K::Compass,   K::King};
    for (int level = 1; level <= 15; ++level) {
        const LevelLayout& l = c.day.levels[static_cast<size_t>(level - 1)];
        if (level >= 3 && level <= 10) {
            ASSERT_TRUE(l.objective) << "Day " << level;
            EXPECT_EQ(l.objective->kind, dayObjectives[level - 3]) << "Day " << level;
        } else {
            EXPECT_FALSE(l.objective) << "Day " << level;
        }
    }
    for (int level = 1; level <= 15; ++level) {
        const LevelLayout& l = c.chiefRescue.levels[static_cast<size_t>(level - 1)];
        EXPECT_EQ(victims(l), level == 3 || level == 8 ? 1 : 0) << "ChiefRescue " << level;
        EXPECT_EQ(l.objective.has_value(), level == 11) << "ChiefRescue " << level;
    }
    const auto& table = c.table;
    for (int level = 1; level <= 20; ++level) {
        const LevelLayout& l = c.airstrike.levels[static_cast<size_t>(level - 1)];
        const bool wanted =
            table.row(GameConstantsLocal::Mode::Airstrike, level)->airstrike.helicopters > 0;
        EXPECT_EQ(!l.wave.empty(), wanted) << "Airstrike " << level;
        EXPECT_EQ(victims(l), 0) << "a main target would end an Airstrike level early";
    }
}

struct BrokenFile {
    const char* name;
    const char* text;
    const char* fault;  // expected in the message after the file name
};
void PrintTo(const BrokenFile& b, std::ostream* os) {
    *os << b.name;
}

class BrokenLayouts : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenLayouts, NameTheFileAndTheFault) {
    std::string error;
    EXPECT_FALSE(parseCampaignLayouts(GetParam().text, "Day.json", 1, error));
    EXPECT_EQ(error.rfind("Day.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLayouts,
    ::testing::Values(
        BrokenFile{"NotJson", "{levels: [", "not valid JSON"},
        BrokenFile{"TooFewLevels", R"({"levels": []})", "expected 1 levels, found 0"},
        BrokenFile{"NoStart", R"({"levels": [{"level": 1}]})", "levels[0]: missing \"start\""},
        BrokenFile{"ShortPosition", R"({"levels": [{"level": 1, "start": {"position": [0, 0]}}]})",
                   "levels[0].start.position: expected 3 numbers"},
        BrokenFile{"UnknownKind",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "objective": {"kind": "dragon", "position": [0, 0, 0]}}]})",
                   "unknown kind \"dragon\""},
        BrokenFile{"FiringRing",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "wave": [{"position": [0, 9, 0], "fireRadiusMin": 60, "fireRadiusMax": 20}]}]})",
                   "levels[0].wave[0]: fireRadiusMin must be below fireRadiusMax"},
        BrokenFile{"WrongLevelNumber",
                   R"({"levels": [{"level": 2, "start": {"position": [0, 0, 0]}}]})",
                   "levels[0].level: expected level 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelContent, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(loadCampaignLayouts("/nonexistent/levels/Day.json", 15, error));
    EXPECT_EQ(error, "/nonexistent/levels/Day.json: cannot be read (missing?)");
    const auto loaded = MissionContent::load("/nonexistent/levels");
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error.find("levelTable.json"), std::string::npos);
}

TEST(LevelContent, ABrokenTableRowIsNamed) {
    std::string error;
    EXPECT_FALSE(
        parseLevelTable(R"({"shared": [{"level": 1}], "night": []})", "levelTable.json", error));
    EXPECT_NE(error.find("expected 20 rows, found 1"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
