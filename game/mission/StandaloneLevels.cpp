/*
 * Turns the JSON text of a levels file into checked StandaloneLevels, or into one error message.
 * Field tables drive the reading: each entry pairs a JSON key with a member or a reader function,
 * a range where one applies, and whether the key is required. Some readers lean on fields read
 * before them, so the order of the level table matters. A fault thrown at any depth abandons the
 * whole file, and parseStandaloneLevels turns it into the caller's error text, so no half-read
 * list gets out.
 */
#include "game/mission/StandaloneLevels.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/platform/AssetDir.h"
#include "game/content/FieldTable.h"

namespace game {

namespace {

using nlohmann::json;
using namespace fields;

// What a stand-alone yard can sensibly hold.
constexpr Range kCoordinate{-10'000, 10'000};  // metres; a yard is well under 1 km across
// Starts above zero, so a block with a zero or negative side is out of range.
constexpr Range kCoverSize{0.01, 1'000};
constexpr Range kYaw{-3'600, 3'600};  // degrees
constexpr Range kTime{1, 3'600};      // seconds on the countdown
constexpr Range kSpeed{0.01, 100};    // a soldier's run, units per second
// The lower bound keeps a zero delay out and allows at most 20 shots a second (1 / 0.05).
constexpr Range kFireDelay{0.05, 600};
constexpr Range kBuildIndex{1, 98};  // list position 100 + index; 99 is the campaign's menu
constexpr size_t kMostSoldiers = 200;
constexpr size_t kMostCover = 1'000;

// Only the position is marked Required; the struct itself declares starting values for speed and
// fireDelay.
const FieldTable<StandaloneSoldier> kSoldier{{
    point("position", &StandaloneSoldier::position, kCoordinate, Required),
    number("speed", &StandaloneSoldier::speed, kSpeed),
    number("fireDelay", &StandaloneSoldier::fireDelay, kFireDelay),
}};

const FieldTable<StandaloneCover> kCover{{
    point("position", &StandaloneCover::position, kCoordinate, Required),
    point("size", &StandaloneCover::size, kCoverSize, Required),
}};

void readScene(const json& v, StandaloneLevel& l, const std::string& where) {
    // The type is tested first, because get<std::string>() throws the JSON library's own exception
    // on a value that is not a string.
    if (!v.is_string() || v.get<std::string>().empty()) fault(where, "expected the scene's name");
    l.scene = v.get<std::string>();
}

void readSoldiers(const json& v, StandaloneLevel& l, const std::string& where) {
    // An empty list must fail here: with no soldiers, the range for totalEnemies would run from 1
    // to 0 and no number could fit it.
    if (!v.is_array() || v.empty()) fault(where, "expected soldiers");
    if (v.size() > kMostSoldiers)
        fault(where,
              "has " + std::to_string(v.size()) + ", more than " + std::to_string(kMostSoldiers));
    l.soldiers = readList<StandaloneSoldier>(
        v, where, [](const json& s, const std::string& at) { return readEntry(s, kSoldier, at); });
}

// No more to kill than stand in the yard, or the level could never be won.
void readTotalEnemies(const json& v, StandaloneLevel& l, const std::string& where) {
    // Needs l.soldiers already filled, so "soldiers" has to stay ahead of "totalEnemies" in
    // kLevel. With 5 soldiers, 1 to 5 is accepted and 6 is a fault.
    l.totalEnemies = whole(v, where, {1, static_cast<double>(l.soldiers.size())});
}

void readCover(const json& v, StandaloneLevel& l, const std::string& where) {
    // The limit is tested only on arrays, since size() on a JSON object counts its members and on
    // a plain number gives 1. Other kinds of value go on to readList.
    if (v.is_array() && v.size() > kMostCover)
        fault(where, "has " + std::to_string(v.size()) + " blocks, more than " +
                         std::to_string(kMostCover));
    l.cover = readList<StandaloneCover>(
        v, where, [](const json& c, const std::string& at) { return readEntry(c, kCover, at); });
}

// What a scene's script looks for must stand somewhere.
void requireWhatTheSceneUses(const StandaloneLevel& l, const std::string& where) {
    // These rules span several fields, so they can only be checked on a filled level. Scene "3"
    // needs both an objective and doors, as it is also in the objective set.
    if (standaloneSceneHasObjective(l.scene) && !l.objective)
        fault(where,
              "missing \"objective\" (this scene's kills reveal an "
              "objective object)");
    if (l.scene == "3" && !l.doors) fault(where, "missing \"doors\" (the key opens them)");
    // Holds in whichever scene the drum stands; doors without a drum pass.
    if (l.drum && !l.doors) fault(where, "missing \"doors\" (the drum opens them)");
}

// Read after "scene", so that every later fault names the scene as well as the
// entry.
const FieldTable<StandaloneLevel> kLevel{
    {
        {"scene", Required, readScene},
        whole("buildIndex", &StandaloneLevel::buildIndex, kBuildIndex, Required),
        number("time", &StandaloneLevel::time, kTime, Required),
        point("start", &StandaloneLevel::start, kCoordinate, Required),
        number("startYaw", &StandaloneLevel::startYaw, kYaw),
        {"soldiers", Required, readSoldiers},
        {"totalEnemies", Required, readTotalEnemies},
        {"cover", Optional, readCover},
        point("objective", &StandaloneLevel::objective, kCoordinate),
        point("doors", &StandaloneLevel::doors, kCoordinate),
        point("drum", &StandaloneLevel::drum, kCoordinate),
    },
    requireWhatTheSceneUses};

// The scene is read twice: once ahead of the table, so that its name can go into the path used for
// faults, and again as an ordinary table entry, which stores the same value. For the third entry
// of levels.json with scene "4", that path reads: levels.json: levels[2] ("4").
StandaloneLevel level(const json& v, const std::string& where) {
    StandaloneLevel l;
    readScene(member(v, "scene", where), l, where + ".scene");
    readFields(v, kLevel, l, where + " (\"" + l.scene + "\")");
    return l;
}

// Every scene once, each under a build index of its own: the menu opens a level by its index.
void readLevels(const json& v, StandaloneLevels& out, const std::string& name) {
    if (!v.is_array()) fault(name + ".levels", "expected a list");
    std::set<std::string> seen;
    std::set<int> indexes;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = name + ": levels[" + std::to_string(i) + "]";
        StandaloneLevel l = level(v[i], at);
        // A second entry for a scene could never be reached, because byScene returns the first
        // match. insert() reports through .second whether the value was new.
        if (!seen.insert(l.scene).second) fault(at, "scene \"" + l.scene + "\" appears twice");
        if (!indexes.insert(l.buildIndex).second)
            fault(at + ".buildIndex",
                  "build index " + std::to_string(l.buildIndex) + " appears twice");
        // The move comes last because the duplicate checks and their messages still read l.
        out.levels.push_back(std::move(l));
    }
}

// The file itself; its entries are named after the file.
FieldTable<StandaloneLevels> standaloneFile(const std::string& name) {
    // The lambda captures the name by value, so the returned table does not depend on the caller's
    // string staying alive. It ignores the path it is handed and builds its own from the file's
    // name.
    return {{
        {"levels", Required,
         [name](const json& v, StandaloneLevels& out, const std::string&) {
             readLevels(v, out, name);
         }},
    }};
}

}  // namespace

// Compares whole names, so "10" matches but "1", "2" and "Level15" do not. The set is built once,
// on the first call.
bool standaloneSceneHasObjective(const std::string& scene) {
    static const std::set<std::string> kScenes{"3", "4", "5", "6", "7", "8", "9", "10"};
    return kScenes.count(scene) > 0;
}

// The pointer refers into the levels vector: it is null when no scene matches, and goes stale once
// the vector reallocates or the object is destroyed.
const StandaloneLevel* StandaloneLevels::byScene(const std::string& scene) const {
    for (const StandaloneLevel& l : levels)
        if (l.scene == scene) return &l;
    return nullptr;
}

// Leaves `error` untouched on success, so callers must judge by the optional and not by the text.
std::optional<StandaloneLevels> parseStandaloneLevels(const std::string& text,
                                                      const std::string& name, std::string& error) {
    try {
        const json doc = json::parse(text);
        return readEntry(doc, standaloneFile(name), name);
    } catch (const json::exception& e) {
        error = name + ": not valid JSON (" + e.what() + ")";
    } catch (const ContentFault& f) {
        error = f.what();
    } catch (const std::exception& e) {
        // Must stay the last handler: json::exception derives from std::exception, so an earlier
        // general handler would swallow it and lose its wording.
        error = name + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<StandaloneLevels> loadStandaloneLevels(const std::filesystem::path& file,
                                                     std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which the JSON parser rejects, so it ends as a fault
    // and not as an empty list.
    text << in.rdbuf();
    // Faults in the content carry only the file's name, while a file that cannot be opened is
    // reported above with the path as given.
    return parseStandaloneLevels(text.str(), file.filename().string(), error);
}

std::filesystem::path standaloneLevelsFile() {
    return engine::AssetDir::current() / "standalone" / "levels.json";
}

}  // namespace game
