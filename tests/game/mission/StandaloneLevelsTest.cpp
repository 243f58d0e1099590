/*
 * Tests the loader of stand-alone level layouts, first on the shipped file and then on
 * deliberately broken documents. The fault tests start from one small valid document, change a
 * single thing in it and parse it again. A refusal must yield no levels and a one-line message
 * that names the entry and field at fault. A new validation rule can be covered by adding a row to
 * the table at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/platform/AssetDir.h"
#include "game/mission/StandaloneLevels.h"

namespace game {
namespace {

using nlohmann::json;

// The smallest useful valid document. The second soldier leaves out speed and fireDelay, which
// shows that both are optional, and totalEnemies equals the number of soldiers, which is the most
// the parser accepts.
json oneGoodLevel() {
    return json::parse(R"({"levels": [{
        "scene": "1", "buildIndex": 1, "time": 90, "start": [0, 0, 0], "startYaw": 0,
        "totalEnemies": 2,
        "soldiers": [{"position": [0, 0, -40], "speed": 4, "fireDelay": 3},
                     {"position": [5, 0, -45]}],
        "cover": [{"position": [0, 0, -20], "size": [4, 1, 1]}]}]})");
}

// Goes through the real file, so a scene missing from it or a rule the shipped data breaks shows
// up here. The error text is printed when loading fails.
TEST(StandaloneLevels, TheShippedLayoutsHoldEveryLevelScene) {
    std::string error;
    const auto levels = loadStandaloneLevels(standaloneLevelsFile(), error);
    ASSERT_TRUE(levels) << error;
    for (const char* scene : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Level15"}) {
        const StandaloneLevel* level = levels->byScene(scene);
        ASSERT_NE(level, nullptr) << scene;
        EXPECT_GE(level->totalEnemies, 1) << scene;
    }
}

struct FaultCase {
    std::string name;
    // Edits the first level entry in place; it receives that entry and not the whole document.
    std::function<void(json&)> damage;
    std::string said;  // what the one-line fault must contain
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class StandaloneLevelFaults : public testing::TestWithParam<FaultCase> {};

// Stands apart from the table because the stray key sits beside the levels list, where a table row
// cannot reach. The list itself stays valid, so the whole message can be compared exactly.
TEST(StandaloneLevels, AStrayKeyBesideTheLevelsIsNamed) {
    json doc = oneGoodLevel();
    doc["level"] = json::array();
    std::string error;
    EXPECT_FALSE(parseStandaloneLevels(doc.dump(), "levels.json", error));
    EXPECT_EQ(error, "levels.json: unknown setting \"level\"");
}

TEST_P(StandaloneLevelFaults, AreRefusedNamingTheEntryAndField) {
    json doc = oneGoodLevel();
    {
        std::string error;
        // Parses the untouched document first. Without this, a mistake in the base document would
        // make the rows fail to parse for a reason other than their own fault.
        ASSERT_TRUE(parseStandaloneLevels(doc.dump(), "levels.json", error)) << error;
    }
    GetParam().damage(doc["levels"][0]);
    std::string error;
    EXPECT_FALSE(parseStandaloneLevels(doc.dump(), "levels.json", error));
    // Looks for a fragment only, so a row can leave out the file name and the level prefix that
    // come before it.
    EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, StandaloneLevelFaults,
    testing::Values(
        // 2^32 + 1 must not wrap round to 1.
        FaultCase{"BuildIndexBeyond32Bits", [](json& l) { l["buildIndex"] = 4294967297LL; },
                  "levels[0] (\"1\").buildIndex: is 4294967297, outside 1..98"},
        FaultCase{"BuildIndexOfTheMenu", [](json& l) { l["buildIndex"] = 99; },
                  ".buildIndex: is 99"},
        FaultCase{"NoTimeAtAll", [](json& l) { l["time"] = 0; }, ".time: is 0, outside 1..3600"},
        FaultCase{"AHugeTime", [](json& l) { l["time"] = 1e30; }, ".time: is 1e+30"},
        FaultCase{"AFarAwaySoldier", [](json& l) { l["soldiers"][1]["position"][2] = -1e9; },
                  ".soldiers[1].position[2]: is -1000000000"},
        FaultCase{"ASoldierWhoNeverFires", [](json& l) { l["soldiers"][0]["fireDelay"] = 0; },
                  ".soldiers[0].fireDelay"},
        FaultCase{"ARunFasterThanABullet", [](json& l) { l["soldiers"][0]["speed"] = 1e6; },
                  ".soldiers[0].speed"},
        FaultCase{"MoreToKillThanStandThere", [](json& l) { l["totalEnemies"] = 3; },
                  ".totalEnemies: is 3, outside 1..2"},
        FaultCase{"ThousandsOfSoldiers",
                  [](json& l) {
                      // Copies the first soldier 300 times onto the 2 already there, which gives
                      // the 302 in the expected message, over the limit of 200.
                      for (int i = 0; i < 300; ++i) l["soldiers"].push_back(l["soldiers"][0]);
                  },
                  ".soldiers: has 302, more than 200"},
        FaultCase{"FlatCover", [](json& l) { l["cover"][0]["size"][1] = 0; },
                  ".cover[0].size[1]: is 0"},
        FaultCase{"AYawOfManyTurns", [](json& l) { l["startYaw"] = 1e7; }, ".startYaw"},
        FaultCase{"AWordForANumber", [](json& l) { l["time"] = "ninety"; },
                  ".time: expected a number"},
        FaultCase{"AMisspeltLevelSetting", [](json& l) { l["startyaw"] = 90; },
                  "levels[0] (\"1\"): unknown setting \"startyaw\""},
        FaultCase{"AMisspeltSoldierSetting", [](json& l) { l["soldiers"][1]["firedelay"] = 2; },
                  "levels[0] (\"1\").soldiers[1]: unknown setting \"firedelay\""},
        FaultCase{"AMisspeltCoverSetting", [](json& l) { l["cover"][0]["height"] = 2; },
                  ".cover[0]: unknown setting \"height\""},
        FaultCase{"ANamelessScene", [](json& l) { l["scene"] = ""; },
                  "levels[0].scene: expected the scene's name"},
        FaultCase{"DoorsWithoutAPlace",
                  [](json& l) {
                      // The braces become a JSON array of three numbers, a well-formed position.
                      // The fault is that a drum is given while no doors are, so the message is
                      // about the level and not the drum.
                      l["drum"] = {0, 0, -10};
                  },
                  "levels[0] (\"1\"): missing \"doors\" (the drum opens them)"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
