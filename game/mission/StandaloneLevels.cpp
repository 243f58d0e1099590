#include "game/mission/StandaloneLevels.h"

#include <fstream>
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

float number(const json& v, const std::string& where) {
    if (!v.is_number()) fault(where, "expected a number");
    return v.get<float>();
}

int whole(const json& v, const std::string& where) {
    if (!v.is_number_integer()) fault(where, "expected a whole number");
    return v.get<int>();
}

float positive(const json& v, const std::string& where) {
    const float x = number(v, where);
    if (!(x > 0.0f)) fault(where, "must be more than 0");
    return x;
}

glm::vec3 point(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) fault(where, "expected three numbers [x, y, z]");
    return {number(v[0], where + "[0]"), number(v[1], where + "[1]"), number(v[2], where + "[2]")};
}

std::optional<glm::vec3> pointOr(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    return point(*it, where + "." + key);
}

StandaloneSoldier soldier(const json& v, const std::string& where) {
    StandaloneSoldier s;
    s.position = point(member(v, "position", where), where + ".position");
    if (auto it = v.find("speed"); it != v.end()) s.speed = positive(*it, where + ".speed");
    if (auto it = v.find("fireDelay"); it != v.end())
        s.fireDelay = positive(*it, where + ".fireDelay");
    return s;
}

StandaloneLevel level(const json& v, const std::string& where) {
    StandaloneLevel l;
    const json& scene = member(v, "scene", where);
    if (!scene.is_string() || scene.get<std::string>().empty())
        fault(where + ".scene", "expected the scene's name");
    l.scene = scene.get<std::string>();
    const std::string at = where + " (\"" + l.scene + "\")";
    l.buildIndex = whole(member(v, "buildIndex", at), at + ".buildIndex");
    if (l.buildIndex < 1) fault(at + ".buildIndex", "must be 1 or more");
    l.time = positive(member(v, "time", at), at + ".time");
    l.start = point(member(v, "start", at), at + ".start");
    if (auto it = v.find("startYaw"); it != v.end()) l.startYaw = number(*it, at + ".startYaw");
    const json& soldiers = member(v, "soldiers", at);
    if (!soldiers.is_array() || soldiers.empty()) fault(at + ".soldiers", "expected soldiers");
    for (size_t i = 0; i < soldiers.size(); ++i)
        l.soldiers.push_back(soldier(soldiers[i], at + ".soldiers[" + std::to_string(i) + "]"));
    l.totalEnemies = whole(member(v, "totalEnemies", at), at + ".totalEnemies");
    if (l.totalEnemies < 1 || l.totalEnemies > static_cast<int>(l.soldiers.size()))
        fault(at + ".totalEnemies", "must be between 1 and the number of soldiers");
    if (auto it = v.find("cover"); it != v.end()) {
        if (!it->is_array()) fault(at + ".cover", "expected a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string c = at + ".cover[" + std::to_string(i) + "]";
            l.cover.push_back({point(member((*it)[i], "position", c), c + ".position"),
                               point(member((*it)[i], "size", c), c + ".size")});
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
