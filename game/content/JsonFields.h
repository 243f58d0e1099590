#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The checked readers every content file of the game shares. Each takes `where`, the path of
// keys to the value ("levels[3].soldiers[0].yaw"), so a fault names the entry and the field.

// A fault in a content file; what() is "<where>: <what is wrong>".
struct ContentFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const std::string& where, const std::string& what);

// The sensible span of one number, both ends allowed: a value outside is a typing mistake or a
// damaged file, and would otherwise wrap, overflow or build a level nobody can play.
struct Range {
    double min;
    double max;
};

// A number as a person would write it in the file: 90, not 90.000000.
std::string shown(double x);
// "is 99, outside 1..98"
std::string outside(double x, Range r);
void inRange(double x, Range r, const std::string& where);

// `key` of `obj`, which must be an object holding it.
const nlohmann::json& member(const nlohmann::json& obj, const char* key, const std::string& where);
// `key` of `obj`, or null when the object has no such key.
const nlohmann::json* find(const nlohmann::json& obj, const char* key);
void requireObject(const nlohmann::json& v, const std::string& where);
// The keys `obj` holds, in the file's order.
std::vector<std::string> keysOf(const nlohmann::json& obj);

float number(const nlohmann::json& v, const std::string& where, Range r);
int whole(const nlohmann::json& v, const std::string& where, Range r);
bool flag(const nlohmann::json& v, const std::string& where);
// A text that is not empty.
std::string text(const nlohmann::json& v, const std::string& where);
// [x, y, z], each within `r`.
glm::vec3 point(const nlohmann::json& v, const std::string& where, Range r);
const nlohmann::json& array(const nlohmann::json& v, const std::string& where);
size_t sizeOf(const nlohmann::json& v);
const nlohmann::json& item(const nlohmann::json& list, size_t i);

[[noreturn]] void unknownKind(const std::string& where, const std::string& value,
                              const std::string& known);

// The value of `names` whose name the text at `v` is.
template <typename Enum>
Enum choice(const nlohmann::json& v, const std::string& where,
            std::span<const std::pair<const char*, Enum>> names) {
    const std::string s = text(v, where);
    std::string known;
    for (const auto& [name, value] : names) {
        if (s == name) return value;
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    unknownKind(where, s, known);
}

}  // namespace game
