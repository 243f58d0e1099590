#pragma once

#include <algorithm>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/content/JsonFields.h"

namespace game {

// One key an entry of a content file may hold: its name, whether the entry must have it, and
// how its value is checked and where it is stored. A key the file leaves out keeps the default
// the parsed struct gives its member.
template <typename T>
struct Field {
    const char* key;
    bool required;
    std::function<void(const nlohmann::json& value, T& out, const std::string& where)> read;
};

// Every key one kind of entry may hold, in the order they are read. The same table rejects the
// keys it does not list and reads the ones it does, so the check and the parse cannot drift
// apart: adding a setting is one row. `check` sees the finished entry, for checks that tie
// fields together.
template <typename T>
struct FieldTable {
    std::vector<Field<T>> fields;
    std::function<void(const T& entry, const std::string& where)> check = nullptr;

    bool knows(const std::string& key) const {
        return std::any_of(fields.begin(), fields.end(),
                           [&key](const Field<T>& f) { return key == f.key; });
    }
};

// Reads the entry at `obj` into `out`, field by field. An empty `where` is the top of the file,
// whose fields are named by their key alone.
template <typename T>
void readFields(const nlohmann::json& obj, const FieldTable<T>& table, T& out,
                const std::string& where) {
    const std::string here = where.empty() ? "(top)" : where;
    requireObject(obj, here);
    for (const std::string& key : keysOf(obj))
        if (!table.knows(key)) fault(here, "unknown setting \"" + key + "\"");
    for (const Field<T>& f : table.fields) {
        if (const nlohmann::json* value = find(obj, f.key))
            f.read(*value, out, where.empty() ? std::string(f.key) : where + "." + f.key);
        else if (f.required)
            fault(here, std::string("missing \"") + f.key + "\"");
    }
    if (table.check) table.check(out, here);
}

template <typename T>
T readEntry(const nlohmann::json& obj, const FieldTable<T>& table, const std::string& where) {
    T out{};
    readFields(obj, table, out, where);
    return out;
}

// Each entry of the list at `v`, read by `readItem(item, where)`.
template <typename Item, typename ReadItem>
std::vector<Item> readList(const nlohmann::json& v, const std::string& where, ReadItem readItem) {
    const nlohmann::json& list = array(v, where);
    std::vector<Item> out;
    for (size_t i = 0; i < sizeOf(list); ++i)
        out.push_back(readItem(item(list, i), where + "[" + std::to_string(i) + "]"));
    return out;
}

// Rows for the usual kinds of value. `M` is the member's type: a plain value, or an optional
// that stays empty when the key is left out.
namespace fields {

enum Need : bool { Optional = false, Required = true };

template <typename T, typename M>
Field<T> number(const char* key, M T::*member, Range r, Need need = Optional) {
    return {key, need == Required,
            [member, r](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = game::number(v, where, r);
            }};
}

template <typename T, typename M>
Field<T> whole(const char* key, M T::*member, Range r, Need need = Optional) {
    return {key, need == Required,
            [member, r](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = game::whole(v, where, r);
            }};
}

template <typename T>
Field<T> flag(const char* key, bool T::*member) {
    return {key, false, [member](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = game::flag(v, where);
            }};
}

template <typename T>
Field<T> text(const char* key, std::string T::*member, Need need = Optional) {
    return {key, need == Required,
            [member](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = game::text(v, where);
            }};
}

template <typename T, typename M>
Field<T> point(const char* key, M T::*member, Range r, Need need = Optional) {
    return {key, need == Required,
            [member, r](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = game::point(v, where, r);
            }};
}

// A name picked from `names`, stored as its value.
template <typename T, typename Enum, size_t N>
Field<T> choice(const char* key, Enum T::*member, const std::pair<const char*, Enum> (&names)[N],
                Need need = Optional) {
    return {key, need == Required,
            [member, &names](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = game::choice<Enum>(v, where, names);
            }};
}

// An entry of another kind, read by its own table.
template <typename T, typename M, typename U>
Field<T> entry(const char* key, M T::*member, const FieldTable<U>& table, Need need = Optional) {
    return {key, need == Required,
            [member, &table](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = readEntry(v, table, where);
            }};
}

// An object whose keys are more fields of the same entry ("start": {"position", "yaw"}).
template <typename T>
Field<T> group(const char* key, const FieldTable<T>& table, Need need = Optional) {
    return {key, need == Required,
            [&table](const nlohmann::json& v, T& out, const std::string& where) {
                readFields(v, table, out, where);
            }};
}

// A list of entries, each read by `table`.
template <typename T, typename U>
Field<T> list(const char* key, std::vector<U> T::*member, const FieldTable<U>& table,
              Need need = Optional) {
    return {key, need == Required,
            [member, &table](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member =
                    readList<U>(v, where, [&table](const nlohmann::json& e, const std::string& at) {
                        return readEntry(e, table, at);
                    });
            }};
}

// A list of points, each within `r`.
template <typename T>
Field<T> points(const char* key, std::vector<glm::vec3> T::*member, Range r, Need need = Optional) {
    return {key, need == Required,
            [member, r](const nlohmann::json& v, T& out, const std::string& where) {
                out.*member = readList<glm::vec3>(
                    v, where, [r](const nlohmann::json& e, const std::string& at) {
                        return game::point(e, at, r);
                    });
            }};
}

}  // namespace fields

}  // namespace game
