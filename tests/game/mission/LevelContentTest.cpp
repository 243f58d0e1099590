/*
 * Loads the shipped level layouts and level table and checks them against the counts, places and
 * targets the missions need, then feeds damaged input to the parsers and checks the error text.
 * The content tests read the real folder and compare layouts with literal tables or with rows of
 * the loaded level table. The fault tests are parameterised: each case supplies broken text, or a
 * change to the good table, plus the words the message must contain. Level numbers start at 1
 * while the vectors and the paths in error messages start at 0, so most lookups subtract one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "game/mission/LevelContentLoader.h"
#include "game/mission/MissionContent.h"
#include "game/mission/ObjectiveRegistry.h"

namespace game {
namespace {

using nlohmann::json;

// Counts the soldiers not marked victom, snipers included. A late target is stored outside the
// soldiers list and is therefore not counted.
int ordinaryEnemies(const LevelLayout& l) {
    int n = 0;
    for (const SoldierPlacement& s : l.soldiers) n += s.victom ? 0 : 1;
    return n;
}
// The complement of ordinaryEnemies: for one layout the two results add up to the size of its
// soldiers list.
int victims(const LevelLayout& l) {
    int n = 0;
    for (const SoldierPlacement& s : l.soldiers) n += s.victom ? 1 : 0;
    return n;
}

// The game's own levels folder, read afresh by each test.
MissionContent::Loaded gameLevels() {
    return MissionContent::load(MissionContent::standardDir());
}

TEST(LevelContent, TheGameFilesLoad) {
    const auto loaded = gameLevels();
    // Must be an ASSERT: the lines below dereference the content, which is only usable after a
    // successful load.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The other tests index the layouts up to these sizes without checking them again, so adding
    // or removing a level means updating their tables and loops too.
    EXPECT_EQ(loaded.content->day.levels.size(), 15u);
    EXPECT_EQ(loaded.content->chiefRescue.levels.size(), 15u);
    EXPECT_EQ(loaded.content->airstrike.levels.size(), 20u);
    EXPECT_EQ(loaded.content->night.levels.size(), 40u);
}

// The enemies each objective text asks for (guards plus snipers; main targets apart).
TEST(LevelContent, EveryLevelHoldsTheEnemiesItsObjectiveNames) {
    const auto loaded = gameLevels();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // Refers into the loaded object, which must therefore stay alive for the rest of the test.
    const auto& c = *loaded.content;
    // Entry 0 is level 1. Day 5, for example, is day[4] and must hold 6 ordinary enemies.
    const std::vector<int> day{2, 4, 4, 5, 6, 7, 5, 8, 10, 12, 8, 10, 11, 12, 12};
    const std::vector<int> rescue{6, 7, 6, 8, 9, 8, 9, 8, 8, 10, 6, 10, 12, 13, 14};
    const std::vector<int> air{5,  7, 5,  7,  6,  4,  9,  5,  9,  10,
                               14, 9, 11, 16, 12, 16, 16, 14, 14, 18};
    // The expected table sets the length of the loop, so a level added to the game beyond its end
    // would not be compared here.
    for (size_t i = 0; i < day.size(); ++i)
        EXPECT_EQ(ordinaryEnemies(c.day.levels[i]), day[i]) << "Day " << i + 1;
    for (size_t i = 0; i < rescue.size(); ++i)
        EXPECT_EQ(ordinaryEnemies(c.chiefRescue.levels[i]), rescue[i]) << "ChiefRescue " << i + 1;
    for (size_t i = 0; i < air.size(); ++i)
        EXPECT_EQ(ordinaryEnemies(c.airstrike.levels[i]), air[i]) << "Airstrike " << i + 1;
    // Night: the counts its texts write (2: 6, 12: 3 snipers + 5 guards, 20: 5 + 5, 26: 4 + 8,
    // 33: 4 then 3 snipers, 38 and 40: 2 tower guards + 16 militants, ...); where a text
    // gives none, a base of our own choosing.
    const std::vector<int> night{5,  6,  6, 7,  7,  6,  7, 8,  8,  9,  8,  8,  10, 9,
                                 10, 8,  9, 10, 10, 10, 4, 8,  6,  10, 6,  12, 8,  13,
                                 8,  14, 6, 15, 7,  15, 6, 10, 10, 18, 12, 18};
    // Stops before the loop if the table and the levels differ in number, since the loop indexes
    // both with the same i. Night 12, for example, is entry 11 and expects 8, its 3 snipers and 5
    // guards together.
    ASSERT_EQ(c.night.levels.size(), night.size());
    for (size_t i = 0; i < night.size(); ++i)
        EXPECT_EQ(ordinaryEnemies(c.night.levels[i]), night[i]) << "Night " << i + 1;
}

// Leaves out a sniper who is the main target, so the result matches the number the text gives for
// ordinary snipers.
int snipers(const LevelLayout& l) {
    int n = 0;
    // The whole condition is evaluated before the addition: && binds tighter than ?:, and += comes
    // last. A soldier adds 1 only when both parts hold.
    for (const SoldierPlacement& s : l.soldiers)
        n += s.kind == SoldierPlacement::Kind::Sniper && !s.victom ? 1 : 0;
    return n;
}

// Snipers on roofs and towers, and the guards of towers, stand above the ground and keep
// their posts; a soldier left on the ground does not.
TEST(LevelContent, NightSnipersStandOnTheRoofsAndTowersTheirTextsName) {
    const auto loaded = gameLevels();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto& c = *loaded.content;
    struct Posts {
        int level, snipers;
    };
    // Lists only the levels whose number of snipers is fixed. A level missing from this list is
    // not checked for posts or heights.
    for (const Posts p : {Posts{8, 3}, Posts{12, 3}, Posts{20, 5}, Posts{26, 4}, Posts{33, 3},
                          Posts{37, 4}, Posts{38, 2}, Posts{40, 2}}) {
        // Turns the level number into an index: Night 8 is levels[7].
        const LevelLayout& l = c.night.levels[static_cast<size_t>(p.level - 1)];
        EXPECT_EQ(snipers(l), p.snipers) << "Night " << p.level;
        for (const SoldierPlacement& s : l.soldiers) {
            // Unlike snipers(), this keeps a main target who is a sniper, so he too must be posted
            // and stand higher than 3.5.
            if (s.kind != SoldierPlacement::Kind::Sniper) continue;
            EXPECT_TRUE(s.posted) << "Night " << p.level;
            EXPECT_GT(s.position.y, 3.5f) << "Night " << p.level << ": a sniper on the ground";
        }
    }
}

// Compares the kind alone; the size and position of a prop play no part in the count.
int propsOf(const LevelLayout& l, PropPlacement::Kind kind) {
    int n = 0;
    for (const PropPlacement& p : l.props) n += p.kind == kind ? 1 : 0;
    return n;
}

TEST(LevelContent, NightLevelsHoldThePlacesTheirTextsName) {
    const auto loaded = gameLevels();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto& c = *loaded.content;
    using K = PropPlacement::Kind;
    // The return type is written out so that the lambda hands back a reference; with a deduced
    // type every call would copy a whole layout.
    auto level = [&c](int n) -> const LevelLayout& {
        return c.night.levels[static_cast<size_t>(n - 1)];
    };
    struct Place {
        int level;
        K kind;
        const char* what;
    };
    // Asks only for at least one prop of the kind, so a base may gain or lose towers and bunkers
    // without breaking the test as long as one remains.
    for (const Place p : {Place{34, K::Rails, "a railway"}, Place{34, K::Bunker, "bunkers"},
                          Place{36, K::Bunker, "bunkers"}, Place{27, K::LaunchPad, "launch pad"},
                          Place{29, K::LaunchPad, "launch pad"}, Place{21, K::LaunchPad, "launch"},
                          Place{38, K::Tower, "towers"}, Place{40, K::Tower, "towers"},
                          Place{8, K::Rooftop, "building tops"}, Place{20, K::Rooftop, "rooftops"},
                          Place{4, K::Rooftop, "a rooftop to start on"}})
        EXPECT_GT(propsOf(level(p.level), p.kind), 0) << "Night " << p.level << ": " << p.what;
    // Lakeside levels lie by the lake: their start is within reach of its shore.
    for (int n : {31, 33}) {
        // The start is shifted by (-25, 35) in x and z before it is compared with (70, -60). In
        // the layout's own coordinates it must therefore lie within 50 of (95, -95): a start at x
        // 95, z -60 is 35 away and passes.
        const glm::vec3 start = level(n).start + glm::vec3(-25.0f, 0.0f, 35.0f);
        EXPECT_LT(glm::distance(glm::vec2(start.x, start.z), glm::vec2(70.0f, -60.0f)), 50.0f)
            << "Night " << n;
    }
    // Every night base is lit: lamps somewhere in each level.
    for (int n = 1; n <= 40; ++n) EXPECT_GT(propsOf(level(n), K::Lamp), 0) << "Night " << n;
}

TEST(LevelContent, NoTwoNightLevelsShareTheirLayout) {
    const auto loaded = gameLevels();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto& c = *loaded.content;
    // Describes a layout by the kind and the rounded x and z of each prop, in file order. Height
    // and size are left out. Positions such as 10.2 and 10.4 both become 10, so a nudge that small
    // does not make two layouts differ, but listing the same props in another order does.
    auto signature = [](const LevelLayout& l) {
        std::vector<int> s;
        for (const PropPlacement& p : l.props) {
            s.push_back(static_cast<int>(p.kind));
            s.push_back(static_cast<int>(std::lround(p.position.x)));
            s.push_back(static_cast<int>(std::lround(p.position.z)));
        }
        return s;
    };
    // Starting b just after a compares each pair once and never a level with itself; 40 levels
    // give 780 pairs.
    for (size_t a = 0; a < c.night.levels.size(); ++a)
        for (size_t b = a + 1; b < c.night.levels.size(); ++b) {
            EXPECT_NE(signature(c.night.levels[a]), signature(c.night.levels[b]))
                << "Night " << a + 1 << " and " << b + 1;
            // The starts must also differ, because two bases with different props could still open
            // on the same spot.
            EXPECT_GT(glm::distance(c.night.levels[a].start, c.night.levels[b].start), 2.0f)
                << "Night " << a + 1 << " and " << b + 1 << " start on the same spot";
        }
}

TEST(LevelContent, ObjectivesMainTargetsAndGunshipsStandWhereTheTablesNeedThem) {
    const auto loaded = gameLevels();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto& c = *loaded.content;
    // Entry 0 belongs to Day 3 and entry 7 to Day 10, hence the index level - 3 below. Changing
    // the range of levels means changing this list as well.
    const std::string_view dayObjectives[] = {"drum",    "prisoner", "checkpost", "chests",
                                              "monster", "crown",    "compass",   "king"};
    for (int level = 1; level <= 15; ++level) {
        const LevelLayout& l = c.day.levels[static_cast<size_t>(level - 1)];
        if (level >= 3 && level <= 10) {
            // An ASSERT, because the next line dereferences the optional objective.
            ASSERT_TRUE(l.objective) << "Day " << level;
            EXPECT_EQ(l.objective->kind->name, dayObjectives[level - 3]) << "Day " << level;
        } else {
            EXPECT_FALSE(l.objective) << "Day " << level;
        }
    }
    for (int level = 1; level <= 15; ++level) {
        const LevelLayout& l = c.chiefRescue.levels[static_cast<size_t>(level - 1)];
        // The two comparisons are joined before the conditional is applied, so levels 3 and 8
        // expect one main target and the others none.
        EXPECT_EQ(victims(l), level == 3 || level == 8 ? 1 : 0) << "ChiefRescue " << level;
        EXPECT_EQ(l.objective.has_value(), level == 11) << "ChiefRescue " << level;
    }
    // Night: the rows with a picture have their main target; 22 its security room; 37 holds
    // its target back until the minimum kills (it is not among the soldiers at the start).
    for (int level = 1; level <= 40; ++level) {
        const LevelLayout& l = c.night.levels[static_cast<size_t>(level - 1)];
        // The table is asked by level number, while the layout above is reached by index; both
        // must mean the same level.
        const LevelExtras& x = c.table.row(GameConstantsLocal::Mode::Night, level)->night;
        const bool picture = x.picture.has_value();
        // A picture normally means one main target among the soldiers. With level19Check set the
        // expected number drops to 0, because that target is stored as lateTarget, which the next
        // line checks.
        EXPECT_EQ(victims(l), picture && !x.level19Check ? 1 : 0) << "Night " << level;
        EXPECT_EQ(l.lateTarget.has_value(), x.level19Check) << "Night " << level;
        EXPECT_EQ(l.objective.has_value(), x.securityBreaching) << "Night " << level;
        if (l.objective) {
            EXPECT_EQ(l.objective->kind->name, "securityRoom") << "Night " << level;
        }
        // Enough guards stand before the target to reach the minimum kills.
        if (x.minimumKills) {
            // Main targets are not counted here, so the minimum can be reached without killing the
            // target it leads to.
            EXPECT_GE(ordinaryEnemies(l), *x.minimumKills) << "Night " << level;
        }
    }
    const auto& table = c.table;
    for (int level = 1; level <= 20; ++level) {
        const LevelLayout& l = c.airstrike.levels[static_cast<size_t>(level - 1)];
        // Only the presence of a wave is compared: a row with helicopters needs at least one
        // gunship placed, a row without needs an empty wave. The two numbers need not be equal.
        const bool wanted =
            table.row(GameConstantsLocal::Mode::Airstrike, level)->airstrike.helicopters > 0;
        EXPECT_EQ(!l.wave.empty(), wanted) << "Airstrike " << level;
        EXPECT_EQ(victims(l), 0) << "a main target would end an Airstrike level early";
    }
}

// One faulty layout text. The name becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct BrokenFile {
    const char* name;
    const char* text;
    const char* fault;  // expected in the message after the file name
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type.
// Failures then show the case's name instead of its raw contents.
void PrintTo(const BrokenFile& b, std::ostream* os) {
    *os << b.name;
}

class BrokenLayouts : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenLayouts, NameTheFileAndTheFault) {
    std::string error;
    // The text is parsed from memory and Day.json is only the label for messages. The 1 is the
    // number of levels expected, which is why the cases hold a single level.
    EXPECT_FALSE(parseCampaignLayouts(GetParam().text, "Day.json", 1, error));
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the file's name.
    EXPECT_EQ(error.rfind("Day.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().fault), std::string::npos) << error;
}

// Each text names the fault that must be reported, even where a second one follows from it. A
// misspelt "soldiers" also leaves the level with nobody to kill, yet the message must name the
// unknown setting. Paths count from 0: patrol[1][2] is the third number of the second patrol
// point, here 1e6 against a limit of 10000.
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
        BrokenFile{"NothingToKillOrDo",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "props": [{"kind": "box", "position": [0, 0, 0], "size": [1, 1, 1]}]}]})",
                   "levels[0]: level 1 has nothing to kill or do"},
        BrokenFile{"UnknownProp",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "props": [{"kind": "castle", "position": [0, 0, 0], "size": [1, 1, 1]}]}]})",
                   "levels[0].props[0].kind: unknown kind \"castle\""},
        BrokenFile{"WrongLevelNumber",
                   R"({"levels": [{"level": 2, "start": {"position": [0, 0, 0]}}]})",
                   "levels[0].level: expected level 1"},
        // A misspelt setting would otherwise pass silently for its default.
        BrokenFile{"MisspeltLevelSetting",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "soldier": [{"position": [0, 0, 9]}]}]})",
                   "levels[0]: unknown setting \"soldier\""},
        BrokenFile{"MisspeltFileSetting",
                   R"({"level": [], "levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "soldiers": [{"position": [0, 0, 9]}]}]})",
                   "(top): unknown setting \"level\""},
        BrokenFile{"MisspeltStartSetting",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0], "heading": 90},
                      "soldiers": [{"position": [0, 0, 9]}]}]})",
                   "levels[0].start: unknown setting \"heading\""},
        BrokenFile{"MisspeltSoldierSetting",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "soldiers": [{"position": [0, 0, 9]}, {"position": [0, 0, 9], "hitpoints": 5}]}]})",
                   "levels[0].soldiers[1]: unknown setting \"hitpoints\""},
        BrokenFile{"MisspeltMainTargetSetting",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "lateTarget": {"position": [0, 0, 9], "victim": true}}]})",
                   "levels[0].lateTarget: unknown setting \"victim\""},
        BrokenFile{"MisspeltObjectiveSetting",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "objective": {"kind": "drum", "position": [0, 0, 0], "door": [1, 0, 0]}}]})",
                   "levels[0].objective: unknown setting \"door\""},
        BrokenFile{"MisspeltGunshipSetting",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "wave": [{"position": [0, 9, 0], "fireRadiusMin": 10, "fireRadiusMax": 20,
                                "hp": 50}]}]})",
                   "levels[0].wave[0]: unknown setting \"hp\""},
        BrokenFile{"PatrolPointOutOfTheMap",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "soldiers": [{"position": [0, 0, 9], "patrol": [[0, 0, 0], [0, 0, 1e6]]}]}]})",
                   "levels[0].soldiers[0].patrol[1][2]: is 1000000, outside -10000..10000"},
        BrokenFile{"AWordForAFlag",
                   R"({"levels": [{"level": 1, "start": {"position": [0, 0, 0]},
                      "soldiers": [{"position": [0, 0, 9], "posted": "yes"}]}]})",
                   "levels[0].soldiers[0].posted: expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelContent, AMissingFileIsNamed) {
    std::string error;
    // The full path must come back in the message, since nothing was opened that could identify
    // the file otherwise.
    EXPECT_FALSE(loadCampaignLayouts("/nonexistent/levels/Day.json", 15, error));
    EXPECT_EQ(error, "/nonexistent/levels/Day.json: cannot be read (missing?)");
    // With the whole folder absent, the level table must be named in the error, not just some
    // layout file.
    const auto loaded = MissionContent::load("/nonexistent/levels");
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error.find("levelTable.json"), std::string::npos);
}

// One way to spoil a good table. The damage is a function, so a case changes a single spot and
// need not repeat the whole table as text.
struct TableFault {
    std::string name;
    std::function<void(json&)> damage;
    std::string said;  // what the message must contain after the file's name
};
// Prints the name alone, as the stored function has no readable form.
void PrintTo(const TableFault& f, std::ostream* os) {
    *os << f.name;
}

class BrokenLevelTable : public ::testing::TestWithParam<TableFault> {};

// Each case damages one spot of the shipped table, which loads as it is.
TEST_P(BrokenLevelTable, NamesTheRowAndTheField) {
    // The file is only read. The damage is done to the parsed copy in memory, so the cases cannot
    // affect one another.
    std::ifstream in(MissionContent::standardDir() / "levelTable.json");
    json table = json::parse(in);
    std::string error;
    // The untouched table must pass first, through the same dump as the damaged one. A failure
    // afterwards can then come only from the damage.
    ASSERT_TRUE(parseLevelTable(table.dump(), "levelTable.json", error)) << error;
    GetParam().damage(table);
    // The error string is used again, so the checks below depend on the failed parse writing its
    // own message into it.
    EXPECT_FALSE(parseLevelTable(table.dump(), "levelTable.json", error));
    EXPECT_EQ(error.rfind("levelTable.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
}

// Assigning through [] creates a key that is absent, which is how the unknown settings get in; the
// correctly spelt "night" table stays where it was. Erasing a key gives the missing ones. Indices
// count from 0, so shared[19] is the twentieth row, and picture 7 lies just past the allowed 0..6.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevelTable,
    ::testing::Values(
        TableFault{"MisspeltTable", [](json& t) { t["nights"] = t["night"]; },
                   "(top): unknown setting \"nights\""},
        TableFault{"MisspeltExtra", [](json& t) { t["shared"][2]["day"]["minimumKill"] = 3; },
                   "shared[2].day: unknown setting \"minimumKill\""},
        TableFault{"MisspeltRowSetting", [](json& t) { t["night"][4]["diamonds"] = 1; },
                   "night[4]: unknown setting \"diamonds\""},
        // The night table has no campaign of day levels to give extras to.
        TableFault{"DayExtrasInTheNightTable",
                   [](json& t) { t["night"][0]["day"] = json::object(); },
                   "night[0]: unknown setting \"day\""},
        TableFault{"MisspeltCampaignText",
                   [](json& t) { t["shared"][0]["text"]["rescue"] = "Free the chief"; },
                   "shared[0].text: unknown setting \"rescue\""},
        TableFault{"AMissingCampaignText",
                   [](json& t) { t["shared"][1]["text"].erase("airstrike"); },
                   "shared[1].text: missing \"airstrike\""},
        TableFault{"ANightTextPerCampaign",
                   [](json& t) { t["night"][0]["text"] = t["shared"][0]["text"]; },
                   "night[0].text: expected a text"},
        TableFault{"APictureBeyondThePanel", [](json& t) { t["night"][7]["night"]["picture"] = 7; },
                   "night[7].night.picture: is 7, outside 0..6"},
        TableFault{"ARowWithoutItsTime", [](json& t) { t["shared"][19].erase("time"); },
                   "shared[19]: missing \"time\""}),
    [](const auto& info) { return info.param.name; });

TEST(LevelContent, ABrokenTableRowIsNamed) {
    std::string error;
    // The single row also lacks its other fields and the night table is empty, but the wrong
    // number of rows is what must be reported.
    EXPECT_FALSE(
        parseLevelTable(R"({"shared": [{"level": 1}], "night": []})", "levelTable.json", error));
    EXPECT_NE(error.find("expected 20 rows, found 1"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
