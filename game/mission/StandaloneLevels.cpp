#include "game/mission/StandaloneLevels.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/platform/AssetDir.h"

namespace game {

namespace {

using nlohmann::json;

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string& where, const std::string& what) {
    throw Fault(where + ": " + what);
}

const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object()) fault(where, "expected an object");
    auto it = obj.find(key);
    if (it == obj.end()) fault(where, std::string("missing \"") + key + "\"");
    return *it;
}

// What a stand-alone yard can sensibly hold: values outside these are typing mistakes or a
// damaged file, and would otherwise wrap, overflow or build a level nobody can play.
struct Range {
    double min;
    double max;
};
constexpr Range kCoordinate{-10'000, 10'000};  // metres; a yard is well under 1 km across
constexpr Range kCoverSize{0.01, 1'000};
constexpr Range kYaw{-3'600, 3'600};  // degrees
constexpr Range kTime{1, 3'600};      // seconds on the countdown
constexpr Range kSpeed{0.01, 100};    // a soldier's run, units per second
constexpr Range kFireDelay{0.05, 600};
constexpr Range kBuildIndex{1, 98};  // list position 100 + index; 99 is the campaign's menu
constexpr size_t kMostSoldiers = 200;
constexpr size_t kMostCover = 1'000;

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

glm::vec3 point(const json& v, const std::string& where, Range r = kCoordinate) {
    if (!v.is_array() || v.size() != 3) fault(where, "expected three numbers [x, y, z]");
    return {number(v[0], where + "[0]", r), number(v[1], where + "[1]", r),
            number(v[2], where + "[2]", r)};
}

std::optional<glm::vec3> pointOr(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    return point(*it, where + "." + key);
}

StandaloneSoldier soldier(const json& v, const std::string& where) {
    StandaloneSoldier s;
    s.position = point(member(v, "position", where), where + ".position");
    if (auto it = v.find("speed"); it != v.end()) s.speed = number(*it, where + ".speed", kSpeed);
    if (auto it = v.find("fireDelay"); it != v.end())
        s.fireDelay = number(*it, where + ".fireDelay", kFireDelay);
    return s;
}

StandaloneLevel level(const json& v, const std::string& where) {
    StandaloneLevel l;
    const json& scene = member(v, "scene", where);
    if (!scene.is_string() || scene.get<std::string>().empty())
        fault(where + ".scene", "expected the scene's name");
    l.scene = scene.get<std::string>();
    const std::string at = where + " (\"" + l.scene + "\")";
    l.buildIndex = whole(member(v, "buildIndex", at), at + ".buildIndex", kBuildIndex);
    l.time = number(member(v, "time", at), at + ".time", kTime);
    l.start = point(member(v, "start", at), at + ".start");
    if (auto it = v.find("startYaw"); it != v.end())
        l.startYaw = number(*it, at + ".startYaw", kYaw);
    const json& soldiers = member(v, "soldiers", at);
    if (!soldiers.is_array() || soldiers.empty()) fault(at + ".soldiers", "expected soldiers");
    if (soldiers.size() > kMostSoldiers)
        fault(at + ".soldiers", "has " + std::to_string(soldiers.size()) + ", more than " +
                                    std::to_string(kMostSoldiers));
    for (size_t i = 0; i < soldiers.size(); ++i)
        l.soldiers.push_back(soldier(soldiers[i], at + ".soldiers[" + std::to_string(i) + "]"));
    l.totalEnemies = whole(member(v, "totalEnemies", at), at + ".totalEnemies",
                           {1, static_cast<double>(l.soldiers.size())});
    if (auto it = v.find("cover"); it != v.end()) {
        if (!it->is_array()) fault(at + ".cover", "expected a list");
        if (it->size() > kMostCover)
            fault(at + ".cover", "has " + std::to_string(it->size()) + " blocks, more than " +
                                     std::to_string(kMostCover));
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string c = at + ".cover[" + std::to_string(i) + "]";
            l.cover.push_back({point(member((*it)[i], "position", c), c + ".position"),
                               point(member((*it)[i], "size", c), c + ".size", kCoverSize)});
        }
    }
    l.objective = pointOr(v, "objective", at);
    l.doors = pointOr(v, "doors", at);
    l.drum = pointOr(v, "drum", at);
    if (standaloneSceneHasObjective(l.scene) && !l.objective)
        fault(at, "missing \"objective\" (this scene's kills reveal an objective object)");
    if (l.scene == "3" && !l.doors) fault(at, "missing \"doors\" (the key opens them)");
    if (l.drum && !l.doors) fault(at, "missing \"doors\" (the drum opens them)");
    return l;
}

}  // namespace

bool standaloneSceneHasObjective(const std::string& scene) {
    static const std::set<std::string> kScenes{"3", "4", "5", "6", "7", "8", "9", "10"};
    return kScenes.count(scene) > 0;
}

const StandaloneLevel* StandaloneLevels::byScene(const std::string& scene) const {
    for (const StandaloneLevel& l : levels)
        if (l.scene == scene) return &l;
    return nullptr;
}

std::optional<StandaloneLevels> parseStandaloneLevels(const std::string& text,
                                                      const std::string& name, std::string& error) {
    try {
        const json doc = json::parse(text);
        const json& list = member(doc, "levels", name);
        if (!list.is_array()) fault(name + ".levels", "expected a list");
        StandaloneLevels out;
        std::set<std::string> seen;
        std::set<int> indexes;
        for (size_t i = 0; i < list.size(); ++i) {
            StandaloneLevel l = level(list[i], name + ": levels[" + std::to_string(i) + "]");
            if (!seen.insert(l.scene).second)
                fault(name + ": levels[" + std::to_string(i) + "]",
                      "scene \"" + l.scene + "\" appears twice");
            if (!indexes.insert(l.buildIndex).second)
                fault(name + ": levels[" + std::to_string(i) + "].buildIndex",
                      "build index " + std::to_string(l.buildIndex) + " appears twice");
            out.levels.push_back(std::move(l));
        }
        return out;
    } catch (const json::exception& e) {
        error = name + ": not valid JSON (" + e.what() + ")";
    } catch (const Fault& f) {
        error = f.what();
    } catch (const std::exception& e) {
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
    text << in.rdbuf();
    return parseStandaloneLevels(text.str(), file.filename().string(), error);
}

std::filesystem::path standaloneLevelsFile() {
    return engine::AssetDir::current() / "standalone" / "levels.json";
}

}  // namespace game
