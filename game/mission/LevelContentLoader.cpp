#include "game/mission/LevelContentLoader.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/mission/ObjectiveRegistry.h"

namespace game {

namespace {

using nlohmann::json;

// A fault in the file: where it is (a path of keys) and what is wrong.
struct ContentFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string& where, const std::string& what) {
    throw ContentFault(where + ": " + what);
}

const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object()) fault(where, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) fault(where, std::string("missing \"") + key + "\"");
    return *it;
}

// What makes sense for each number of a level, so that no value can overflow, wrap, exhaust
// memory or turn a reward into a fine. Both ends are allowed.
struct Range {
    double min;
    double max;
};
constexpr Range kCoordinate{-10'000, 10'000};  // metres; the largest map is about 1 km across
constexpr Range kSize{0, 10'000};
constexpr Range kYaw{-3'600, 3'600};  // degrees
constexpr Range kLevelNumber{1, 1'000};
constexpr Range kSeconds{1, 3'600};   // a mission's time limit
constexpr Range kCash{0, 1'000'000};  // a reward, added to an int32 purse
constexpr Range kDiamond{0, 1};
constexpr Range kPicture{0, 6};
constexpr Range kKills{0, 1'000};
constexpr Range kHelicopters{0, 100};
constexpr Range kShots{0, 1'000};  // per burst
constexpr Range kDamage{0, 10'000};
constexpr Range kInaccuracy{0, 100};
constexpr Range kHitPoints{0.001, 1'000'000};
constexpr Range kRingRadius{1, 5'000};
constexpr Range kRingHeight{-1'000, 5'000};
constexpr Range kRingPoints{3, 64};  // one entity per point
constexpr Range kFireRadius{0, 10'000};
constexpr Range kSpeed{0, 500};  // metres per second

std::string shown(double x) {
    if (x == std::floor(x) && std::abs(x) < 1e15) return std::to_string(static_cast<long long>(x));
    std::ostringstream s;
    s << std::setprecision(10) << x;
    return s.str();
}

void inRange(double x, Range r, const std::string& where) {
    if (!(x >= r.min && x <= r.max))
        fault(where, "is " + shown(x) + ", outside " + shown(r.min) + ".." + shown(r.max));
}

float number(const json& v, const std::string& where, Range r) {
    if (!v.is_number()) fault(where, "expected a number");
    const double x = v.get<double>();
    inRange(x, r, where);
    return static_cast<float>(x);
}

int whole(const json& v, const std::string& where, Range r) {
    if (!v.is_number_integer()) fault(where, "expected a whole number");
    // Checked as a double first: a value beyond 32 or 64 bits must not wrap into the range.
    inRange(v.get<double>(), r, where);
    return static_cast<int>(v.get<long long>());
}

float numberOr(const json& obj, const char* key, float fallback, const std::string& where,
               Range r) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : number(*it, where + "." + key, r);
}

int wholeOr(const json& obj, const char* key, int fallback, const std::string& where, Range r) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : whole(*it, where + "." + key, r);
}

bool flagOr(const json& obj, const char* key, bool fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) fault(where + "." + key, "expected true or false");
    return it->get<bool>();
}

std::string text(const json& v, const std::string& where) {
    if (!v.is_string()) fault(where, "expected a text");
    if (v.get<std::string>().empty()) fault(where, "the text is empty");
    return v.get<std::string>();
}

glm::vec3 vec3(const json& v, const std::string& where, Range r = kCoordinate) {
    if (!v.is_array() || v.size() != 3) fault(where, "expected 3 numbers [x, y, z]");
    return {number(v[0], where + "[0]", r), number(v[1], where + "[1]", r),
            number(v[2], where + "[2]", r)};
}

glm::vec3 vec3Or(const json& obj, const char* key, glm::vec3 fallback, const std::string& where,
                 Range r = kCoordinate) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : vec3(*it, where + "." + key, r);
}

const json& array(const json& v, const std::string& where) {
    if (!v.is_array()) fault(where, "expected a list");
    return v;
}

template <typename Enum, size_t N>
Enum choice(const json& v, const std::string& where,
            const std::pair<const char*, Enum> (&names)[N]) {
    const std::string s = text(v, where);
    std::string known;
    for (const auto& [name, value] : names) {
        if (s == name) return value;
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    fault(where, "unknown kind \"" + s + "\" (known: " + known + ")");
}

std::string at(const std::string& where, const char* key, size_t i) {
    return where + "." + key + "[" + std::to_string(i) + "]";
}

// ---- level tables ------------------------------------------------------------------------

LevelExtras extras(const json& obj, const std::string& where) {
    if (!obj.is_object()) fault(where, "expected an object");
    static const char* known[] = {"special",
                                  "envDoorOff",
                                  "picture",
                                  "minimumKills",
                                  "securityBreaching",
                                  "helicopters",
                                  "countBox",
                                  "level19Check",
                                  "victomToBeKilled",
                                  "enableObjectLevel20",
                                  "disableObjectLevel12Off"};
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) fault(where, "unknown setting \"" + it.key() + "\"");
    }
    LevelExtras e;
    e.special = flagOr(obj, "special", false, where);
    e.envDoorOff = flagOr(obj, "envDoorOff", false, where);
    if (obj.contains("picture")) {
        e.picture = whole(obj["picture"], where + ".picture", kPicture);
    }
    if (obj.contains("minimumKills"))
        e.minimumKills = whole(obj["minimumKills"], where + ".minimumKills", kKills);
    e.securityBreaching = flagOr(obj, "securityBreaching", false, where);
    e.helicopters = wholeOr(obj, "helicopters", 0, where, kHelicopters);
    e.countBox = flagOr(obj, "countBox", false, where);
    e.level19Check = flagOr(obj, "level19Check", false, where);
    if (obj.contains("victomToBeKilled"))
        e.victomToBeKilled = whole(obj["victomToBeKilled"], where + ".victomToBeKilled", kKills);
    e.enableObjectLevel20 = flagOr(obj, "enableObjectLevel20", false, where);
    e.disableObjectLevel12Off = flagOr(obj, "disableObjectLevel12Off", false, where);
    return e;
}

LevelRow tableRow(const json& r, const std::string& where, bool nightTable) {
    LevelRow row;
    row.level = whole(member(r, "level", where), where + ".level", kLevelNumber);
    row.time = number(member(r, "time", where), where + ".time", kSeconds);
    row.cash = whole(member(r, "cash", where), where + ".cash", kCash);
    row.diamond = whole(member(r, "diamond", where), where + ".diamond", kDiamond);
    const json& t = member(r, "text", where);
    if (nightTable) {
        row.nightText = text(t, where + ".text");
        if (r.contains("night")) row.night = extras(r["night"], where + ".night");
    } else {
        row.dayText = text(member(t, "day", where + ".text"), where + ".text.day");
        row.chiefRescueText =
            text(member(t, "chiefRescue", where + ".text"), where + ".text.chiefRescue");
        row.airstrikeText =
            text(member(t, "airstrike", where + ".text"), where + ".text.airstrike");
        if (r.contains("day")) row.day = extras(r["day"], where + ".day");
        if (r.contains("chiefRescue"))
            row.chiefRescue = extras(r["chiefRescue"], where + ".chiefRescue");
        if (r.contains("airstrike")) row.airstrike = extras(r["airstrike"], where + ".airstrike");
    }
    return row;
}

std::vector<LevelRow> tableRows(const json& root, const char* key, bool nightTable,
                                size_t expected) {
    const json& rows = array(member(root, key, "(top)"), key);
    if (rows.size() != expected)
        fault(key, "expected " + std::to_string(expected) + " rows, found " +
                       std::to_string(rows.size()));
    std::vector<LevelRow> out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        out.push_back(tableRow(rows[i], where, nightTable));
        if (out.back().level != static_cast<int>(i + 1))
            fault(where + ".level", "expected level " + std::to_string(i + 1));
    }
    return out;
}

// ---- campaign layouts --------------------------------------------------------------------

SoldierPlacement soldier(const json& s, const std::string& where) {
    static const std::pair<const char*, SoldierPlacement::Kind> kinds[] = {
        {"soldier", SoldierPlacement::Kind::Soldier},
        {"sniper", SoldierPlacement::Kind::Sniper},
        {"monster", SoldierPlacement::Kind::Monster}};
    SoldierPlacement placement;
    if (s.contains("kind")) placement.kind = choice(s["kind"], where + ".kind", kinds);
    placement.position = vec3(member(s, "position", where), where + ".position");
    placement.yaw = numberOr(s, "yaw", 0.0f, where, kYaw);
    placement.burstShots = wholeOr(s, "burstShots", 0, where, kShots);
    placement.randomShots = wholeOr(s, "randomShots", 0, where, kShots);
    placement.damage = numberOr(s, "damage", 10.0f, where, kDamage);
    placement.inaccuracy = numberOr(s, "inaccuracy", 0.5f, where, kInaccuracy);
    placement.hitPoints = numberOr(s, "hitPoints", 100.0f, where, kHitPoints);
    placement.victom = flagOr(s, "victom", false, where);
    placement.posted = flagOr(s, "posted", false, where);
    if (s.contains("patrol")) {
        const json& p = array(s["patrol"], where + ".patrol");
        for (size_t i = 0; i < p.size(); ++i)
            placement.patrol.push_back(vec3(p[i], at(where, "patrol", i)));
    }
    return placement;
}

const ObjectiveKind* objectiveKind(const json& v, const std::string& where) {
    const std::string s = text(v, where);
    if (const ObjectiveKind* kind = findObjectiveKind(s)) return kind;
    std::string known;
    for (const ObjectiveKind& k : objectiveKinds())
        known += (known.empty() ? "" : ", ") + std::string(k.name);
    fault(where, "unknown kind \"" + s + "\" (known: " + known + ")");
}

ObjectivePlacement objective(const json& o, const std::string& where) {
    ObjectivePlacement placement;
    placement.kind = objectiveKind(member(o, "kind", where), where + ".kind");
    placement.position = vec3(member(o, "position", where), where + ".position");
    placement.yaw = numberOr(o, "yaw", 0.0f, where, kYaw);
    placement.size = vec3Or(o, "size", placement.size, where, kSize);
    placement.doorOffset = vec3Or(o, "doorOffset", placement.doorOffset, where);
    return placement;
}

GunshipPlacement gunship(const json& g, const std::string& where) {
    GunshipPlacement placement;
    placement.position = vec3(member(g, "position", where), where + ".position");
    placement.ringRadius = numberOr(g, "ringRadius", placement.ringRadius, where, kRingRadius);
    placement.ringHeight = numberOr(g, "ringHeight", placement.ringHeight, where, kRingHeight);
    placement.ringPoints = wholeOr(g, "ringPoints", placement.ringPoints, where, kRingPoints);
    placement.fireRadiusMin =
        number(member(g, "fireRadiusMin", where), where + ".fireRadiusMin", kFireRadius);
    placement.fireRadiusMax =
        number(member(g, "fireRadiusMax", where), where + ".fireRadiusMax", kFireRadius);
    if (!(placement.fireRadiusMin < placement.fireRadiusMax))
        fault(where, "fireRadiusMin must be below fireRadiusMax");
    placement.speed = numberOr(g, "speed", placement.speed, where, kSpeed);
    placement.loop = flagOr(g, "loop", placement.loop, where);
    placement.hitPoints = numberOr(g, "hitPoints", placement.hitPoints, where, kHitPoints);
    return placement;
}

PropPlacement prop(const json& p, const std::string& where) {
    static const std::pair<const char*, PropPlacement::Kind> kinds[] = {
        {"box", PropPlacement::Kind::Box},         {"wall", PropPlacement::Kind::Wall},
        {"rock", PropPlacement::Kind::Rock},       {"building", PropPlacement::Kind::Building},
        {"rooftop", PropPlacement::Kind::Rooftop}, {"tower", PropPlacement::Kind::Tower},
        {"bunker", PropPlacement::Kind::Bunker},   {"sandbags", PropPlacement::Kind::Sandbags},
        {"tent", PropPlacement::Kind::Tent},       {"fence", PropPlacement::Kind::Fence},
        {"tree", PropPlacement::Kind::Tree},       {"lamp", PropPlacement::Kind::Lamp},
        {"rails", PropPlacement::Kind::Rails},     {"launchpad", PropPlacement::Kind::LaunchPad}};
    PropPlacement placement;
    placement.kind = choice(member(p, "kind", where), where + ".kind", kinds);
    placement.position = vec3(member(p, "position", where), where + ".position");
    placement.size = vec3(member(p, "size", where), where + ".size", kSize);
    placement.yaw = numberOr(p, "yaw", 0.0f, where, kYaw);
    return placement;
}

template <typename T, typename Read>
std::vector<T> listOf(const json& obj, const char* key, const std::string& where, Read read) {
    std::vector<T> out;
    if (!obj.contains(key)) return out;
    const json& list = array(obj[key], where + "." + key);
    for (size_t i = 0; i < list.size(); ++i) out.push_back(read(list[i], at(where, key, i)));
    return out;
}

LevelLayout layout(const json& l, const std::string& where) {
    LevelLayout out;
    out.level = whole(member(l, "level", where), where + ".level", kLevelNumber);
    const json& start = member(l, "start", where);
    out.start = vec3(member(start, "position", where + ".start"), where + ".start.position");
    out.startYaw = numberOr(start, "yaw", 0.0f, where + ".start", kYaw);
    out.soldiers = listOf<SoldierPlacement>(l, "soldiers", where, soldier);
    if (l.contains("lateTarget")) {
        out.lateTarget = soldier(l["lateTarget"], where + ".lateTarget");
        out.lateTarget->victom = true;
    }
    if (l.contains("objective")) out.objective = objective(l["objective"], where + ".objective");
    out.wave = listOf<GunshipPlacement>(l, "wave", where, gunship);
    out.spares = listOf<GunshipPlacement>(l, "spares", where, gunship);
    out.props = listOf<PropPlacement>(l, "props", where, prop);
    return out;
}

// A level with nothing to kill or do would be won at the first check and pay for nothing.
void requireSomethingToDo(const LevelLayout& l, const std::string& where) {
    if (l.soldiers.empty() && !l.lateTarget && !l.objective && l.wave.empty())
        fault(where, "level " + std::to_string(l.level) +
                         " has nothing to kill or do (no soldiers, main target, objective or "
                         "gunships)");
}

json parse(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Also a number beyond a double (1e999), not only bad syntax.
        throw ContentFault(std::string("not valid JSON (") + e.what() + ")");
    }
}

bool readFile(const std::filesystem::path& file, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read (missing?)";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

std::optional<LevelTable> parseLevelTable(const std::string& text, const std::string& name,
                                          std::string& error) {
    try {
        const json root = parse(text);
        LevelTable table;
        table.shared = tableRows(root, "shared", false, 20);
        table.night = tableRows(root, "night", true, 40);
        return table;
    } catch (const ContentFault& e) {
        error = name + ": " + e.what();
    } catch (const json::exception& e) {
        error = name + ": " + e.what();
    } catch (const std::exception& e) {
        // Nothing escapes a loader: the caller always gets a message.
        error = name + ": cannot be read (" + e.what() + ")";
    }
    return std::nullopt;
}

std::optional<CampaignLayouts> parseCampaignLayouts(const std::string& text,
                                                    const std::string& name, int expectedLevels,
                                                    std::string& error) {
    try {
        const json root = parse(text);
        const json& levels = array(member(root, "levels", "(top)"), "levels");
        if (static_cast<int>(levels.size()) != expectedLevels)
            fault("levels", "expected " + std::to_string(expectedLevels) + " levels, found " +
                                std::to_string(levels.size()));
        CampaignLayouts out;
        out.file = name;
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string where = "levels[" + std::to_string(i) + "]";
            out.levels.push_back(layout(levels[i], where));
            if (out.levels.back().level != static_cast<int>(i + 1))
                fault(where + ".level", "expected level " + std::to_string(i + 1));
            requireSomethingToDo(out.levels.back(), where);
        }
        return out;
    } catch (const ContentFault& e) {
        error = name + ": " + e.what();
    } catch (const json::exception& e) {
        error = name + ": " + e.what();
    } catch (const std::exception& e) {
        // Nothing escapes a loader: the caller always gets a message.
        error = name + ": cannot be read (" + e.what() + ")";
    }
    return std::nullopt;
}

std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!readFile(file, text, error)) return std::nullopt;
    return parseLevelTable(text, file.string(), error);
}

std::optional<CampaignLayouts> loadCampaignLayouts(const std::filesystem::path& file,
                                                   int expectedLevels, std::string& error) {
    std::string text;
    if (!readFile(file, text, error)) return std::nullopt;
    return parseCampaignLayouts(text, file.string(), expectedLevels, error);
}

}  // namespace game
