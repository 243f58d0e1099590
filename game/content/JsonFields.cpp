/*
 * Checks and converts single JSON values for the content tables. Each reader tests the type first,
 * then the range, and only then converts; the first failure throws a ContentFault carrying the
 * path to the value, so a caller never receives a half-checked result.
 */
#include "game/content/JsonFields.h"

#include <cmath>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

using nlohmann::json;

void fault(const std::string& where, const std::string& what) {
    throw ContentFault(where + ": " + what);
}

std::string shown(double x) {
    // Below 1e15 a whole double fits a long long exactly, so 90.0 prints as 90. NaN and infinity
    // fail this test and go to the stream.
    if (x == std::floor(x) && std::abs(x) < 1e15) return std::to_string(static_cast<long long>(x));
    std::ostringstream s;
    s << std::setprecision(10) << x;
    return s.str();
}

std::string outside(double x, Range r) {
    return "is " + shown(x) + ", outside " + shown(r.min) + ".." + shown(r.max);
}

void inRange(double x, Range r, const std::string& where) {
    // Written so that NaN fails too.
    if (!(x >= r.min && x <= r.max)) fault(where, outside(x, r));
}

void requireObject(const json& v, const std::string& where) {
    if (!v.is_object()) fault(where, "expected an object");
}

const json& member(const json& obj, const char* key, const std::string& where) {
    requireObject(obj, where);
    auto it = obj.find(key);
    if (it == obj.end()) fault(where, std::string("missing \"") + key + "\"");
    return *it;
}

const json* find(const json& obj, const char* key) {
    // On a value that is not an object the library's find gives end(), so the result is null
    // rather than a fault.
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::vector<std::string> keysOf(const json& obj) {
    std::vector<std::string> keys;
    for (auto it = obj.begin(); it != obj.end(); ++it) keys.push_back(it.key());
    return keys;
}

float number(const json& v, const std::string& where, Range r) {
    if (!v.is_number()) fault(where, "expected a number");
    const double x = v.get<double>();
    inRange(x, r, where);
    // Narrowed only after the check, so the limits apply to the number as written and not to its
    // rounded float.
    return static_cast<float>(x);
}

int whole(const json& v, const std::string& where, Range r) {
    // A number written as 90.0 is refused too, since the parser stores it as floating point.
    if (!v.is_number_integer()) fault(where, "expected a whole number");
    // Checked as a double first: a value beyond 32 or 64 bits must not wrap into the range.
    inRange(v.get<double>(), r, where);
    // The cast to int is sound only while the caller's range itself fits an int.
    return static_cast<int>(v.get<long long>());
}

bool flag(const json& v, const std::string& where) {
    if (!v.is_boolean()) fault(where, "expected true or false");
    return v.get<bool>();
}

std::string text(const json& v, const std::string& where) {
    if (!v.is_string()) fault(where, "expected a text");
    if (v.get_ref<const std::string&>().empty()) fault(where, "the text is empty");
    return v.get<std::string>();
}

glm::vec3 point(const json& v, const std::string& where, Range r) {
    if (!v.is_array() || v.size() != 3) fault(where, "expected 3 numbers [x, y, z]");
    // Each coordinate is read under its own index, so a bad y is reported at "[1]".
    return {number(v[0], where + "[0]", r), number(v[1], where + "[1]", r),
            number(v[2], where + "[2]", r)};
}

const json& array(const json& v, const std::string& where) {
    if (!v.is_array()) fault(where, "expected a list");
    return v;
}

size_t sizeOf(const json& v) {
    return v.size();
}

const json& item(const json& list, size_t i) {
    // There is no bounds check: `i` must be below sizeOf(list). The reference lives only as long
    // as the list.
    return list[i];
}

void unknownKind(const std::string& where, const std::string& value, const std::string& known) {
    fault(where, "unknown kind \"" + value + "\" (known: " + known + ")");
}

}  // namespace game
