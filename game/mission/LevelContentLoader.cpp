/*
 * Turns the JSON text of the level tables and campaign layouts into checked structs. Field tables
 * pair a JSON key with a struct member, its allowed range and whether it must be present, and
 * larger tables nest smaller ones. The load functions read a file and pass its text to the parse
 * functions, which walk the tables inside `guarded`, so a fault thrown deep in a nested entry
 * comes back as an empty result and a message. The tables are namespace-scope objects initialised
 * from top to bottom, so a nested table must stay above the one that uses it.
 */
#include "game/mission/LevelContentLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/content/FieldTable.h"
#include "game/mission/ObjectiveRegistry.h"

namespace game {

namespace {

using nlohmann::json;
using namespace fields;

// What makes sense for each number of a level, so that no value can overflow, wrap, exhaust
// memory or turn a reward into a fine.
constexpr Range kCoordinate{-10'000, 10'000};  // metres; the largest map is about 1 km across
constexpr Range kSize{0, 10'000};
// Ten full turns either way, so a yaw need not be reduced to a single turn in the file.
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
// Starts just above zero, so a file cannot place a soldier or gunship that has no hit points to
// begin with.
constexpr Range kHitPoints{0.001, 1'000'000};
constexpr Range kRingRadius{1, 5'000};
constexpr Range kRingHeight{-1'000, 5'000};
constexpr Range kRingPoints{3, 64};  // one entity per point
// Bounds each fire radius on its own; that the minimum lies below the maximum is checked in
// kGunship.
constexpr Range kFireRadius{0, 10'000};
constexpr Range kSpeed{0, 500};  // metres per second

// ---- level tables ------------------------------------------------------------------------

const FieldTable<LevelExtras> kExtras{{
    flag("special", &LevelExtras::special),
    flag("envDoorOff", &LevelExtras::envDoorOff),
    whole("picture", &LevelExtras::picture, kPicture),
    whole("minimumKills", &LevelExtras::minimumKills, kKills),
    flag("securityBreaching", &LevelExtras::securityBreaching),
    whole("helicopters", &LevelExtras::helicopters, kHelicopters),
    flag("countBox", &LevelExtras::countBox),
    flag("level19Check", &LevelExtras::level19Check),
    whole("victomToBeKilled", &LevelExtras::victomToBeKilled, kKills),
    flag("enableObjectLevel20", &LevelExtras::enableObjectLevel20),
    flag("disableObjectLevel12Off", &LevelExtras::disableObjectLevel12Off),
}};

// The shared table gives each row one objective text per campaign that reads it.
const FieldTable<LevelRow> kCampaignTexts{{
    text("day", &LevelRow::dayText, Required),
    text("chiefRescue", &LevelRow::chiefRescueText, Required),
    text("airstrike", &LevelRow::airstrikeText, Required),
}};

// What every row of both tables holds, then what its own table adds.
FieldTable<LevelRow> rowWith(std::initializer_list<Field<LevelRow>> more) {
    // These four are required, so a row that forgets its time or reward is reported instead of
    // running on the zero defaults of LevelRow.
    FieldTable<LevelRow> row{{
        whole("level", &LevelRow::level, kLevelNumber, Required),
        number("time", &LevelRow::time, kSeconds, Required),
        whole("cash", &LevelRow::cash, kCash, Required),
        whole("diamond", &LevelRow::diamond, kDiamond, Required),
    }};
    row.fields.insert(row.fields.end(), more);
    return row;
}

// The "text" group is a nested object in the file but not in the struct: kCampaignTexts is itself
// a table of LevelRow, so its three strings land directly in the row. The extras are not marked
// Required; a campaign without any keeps the defaults of LevelExtras.
const FieldTable<LevelRow> kSharedRow = rowWith({
    group("text", kCampaignTexts, Required),
    entry("day", &LevelRow::day, kExtras),
    entry("chiefRescue", &LevelRow::chiefRescue, kExtras),
    entry("airstrike", &LevelRow::airstrike, kExtras),
});

// Here "text" is one plain string, not an object with a text per campaign as in the shared rows.
const FieldTable<LevelRow> kNightRow = rowWith({
    text("text", &LevelRow::nightText, Required),
    entry("night", &LevelRow::night, kExtras),
});

// ---- campaign layouts --------------------------------------------------------------------

constexpr std::pair<const char*, SoldierPlacement::Kind> kSoldierKinds[] = {
    {"soldier", SoldierPlacement::Kind::Soldier},
    {"sniper", SoldierPlacement::Kind::Sniper},
    {"monster", SoldierPlacement::Kind::Monster}};

// Read for ordinary soldiers and for the late target alike, so a new field here reaches both. Only
// the position is required; the rest falls back on the defaults in SoldierPlacement, so an entry
// without a kind is a plain soldier.
const FieldTable<SoldierPlacement> kSoldier{{
    choice("kind", &SoldierPlacement::kind, kSoldierKinds),
    point("position", &SoldierPlacement::position, kCoordinate, Required),
    number("yaw", &SoldierPlacement::yaw, kYaw),
    whole("burstShots", &SoldierPlacement::burstShots, kShots),
    whole("randomShots", &SoldierPlacement::randomShots, kShots),
    number("damage", &SoldierPlacement::damage, kDamage),
    number("inaccuracy", &SoldierPlacement::inaccuracy, kInaccuracy),
    number("hitPoints", &SoldierPlacement::hitPoints, kHitPoints),
    flag("victom", &SoldierPlacement::victom),
    flag("posted", &SoldierPlacement::posted),
    points("patrol", &SoldierPlacement::patrol, kCoordinate),
}};

// The kinds are whatever the objective registry builds.
const ObjectiveKind* objectiveKind(const json& v, const std::string& where) {
    // The result points at the registry's own entry and is stored as it is in the placement, which
    // does not own it.
    const std::string s = text(v, where);
    if (const ObjectiveKind* kind = findObjectiveKind(s)) return kind;
    std::string known;
    // Joins the names for the message, with a comma before each one but the first: names a, b and
    // c become "a, b, c".
    for (const ObjectiveKind& k : objectiveKinds())
        known += (known.empty() ? "" : ", ") + std::string(k.name);
    // This call has to throw, since the function has no value to return after it.
    unknownKind(where, s, known);
}

// The kind needs a reader of its own because it is a pointer looked up by name in the registry,
// not an enum value that `choice` could pick from a fixed list.
const FieldTable<ObjectivePlacement> kObjective{{
    {"kind", Required,
     [](const json& v, ObjectivePlacement& o, const std::string& where) {
         o.kind = objectiveKind(v, where);
     }},
    point("position", &ObjectivePlacement::position, kCoordinate, Required),
    number("yaw", &ObjectivePlacement::yaw, kYaw),
    point("size", &ObjectivePlacement::size, kSize),
    point("doorOffset", &ObjectivePlacement::doorOffset, kCoordinate),
}};

// Holds a second part after the fields: a check on the whole placement, for a rule that no single
// field's range can express.
const FieldTable<GunshipPlacement> kGunship{
    {
        point("position", &GunshipPlacement::position, kCoordinate, Required),
        number("ringRadius", &GunshipPlacement::ringRadius, kRingRadius),
        number("ringHeight", &GunshipPlacement::ringHeight, kRingHeight),
        whole("ringPoints", &GunshipPlacement::ringPoints, kRingPoints),
        number("fireRadiusMin", &GunshipPlacement::fireRadiusMin, kFireRadius, Required),
        number("fireRadiusMax", &GunshipPlacement::fireRadiusMax, kFireRadius, Required),
        number("speed", &GunshipPlacement::speed, kSpeed),
        flag("loop", &GunshipPlacement::loop),
        number("hitPoints", &GunshipPlacement::hitPoints, kHitPoints),
    },
    [](const GunshipPlacement& g, const std::string& where) {
        // Equal radii are refused too: 15 and 80 pass, while 80 and 80 are a fault. Both radii are
        // required, so the check does not compare a file's value with a default.
        if (!(g.fireRadiusMin < g.fireRadiusMax))
            fault(where, "fireRadiusMin must be below fireRadiusMax");
    }};

// The spellings a file may use. A new PropPlacement::Kind needs a line here before a layout can
// name it.
constexpr std::pair<const char*, PropPlacement::Kind> kPropKinds[] = {
    {"box", PropPlacement::Kind::Box},         {"wall", PropPlacement::Kind::Wall},
    {"rock", PropPlacement::Kind::Rock},       {"building", PropPlacement::Kind::Building},
    {"rooftop", PropPlacement::Kind::Rooftop}, {"tower", PropPlacement::Kind::Tower},
    {"bunker", PropPlacement::Kind::Bunker},   {"sandbags", PropPlacement::Kind::Sandbags},
    {"tent", PropPlacement::Kind::Tent},       {"fence", PropPlacement::Kind::Fence},
    {"tree", PropPlacement::Kind::Tree},       {"lamp", PropPlacement::Kind::Lamp},
    {"rails", PropPlacement::Kind::Rails},     {"launchpad", PropPlacement::Kind::LaunchPad}};

// The size is required although the struct has a default, so a forgotten size is reported instead
// of leaving a one-metre cube.
const FieldTable<PropPlacement> kProp{{
    choice("kind", &PropPlacement::kind, kPropKinds, Required),
    point("position", &PropPlacement::position, kCoordinate, Required),
    point("size", &PropPlacement::size, kSize, Required),
    number("yaw", &PropPlacement::yaw, kYaw),
}};

// Another group that writes straight into its parent: "position" and "yaw" inside "start" become
// LevelLayout::start and startYaw.
const FieldTable<LevelLayout> kStart{{
    point("position", &LevelLayout::start, kCoordinate, Required),
    number("yaw", &LevelLayout::startYaw, kYaw),
}};

// A level with nothing to kill or do would be won at the first check and pay for nothing.
void requireSomethingToDo(const LevelLayout& l, const std::string& where) {
    // Spares and props do not count, so a level holding only those is still a fault.
    if (l.soldiers.empty() && !l.lateTarget && !l.objective && l.wave.empty())
        fault(where, "level " + std::to_string(l.level) +
                         " has nothing to kill or do (no soldiers, main target, objective or "
                         "gunships)");
}

// The lists and the late target may be left out and then stay empty, which is what
// requireSomethingToDo tests for. It runs from `numbered` once the whole layout has been read, not
// from this table.
const FieldTable<LevelLayout> kLayout{{
    whole("level", &LevelLayout::level, kLevelNumber, Required),
    group("start", kStart, Required),
    list("soldiers", &LevelLayout::soldiers, kSoldier),
    {"lateTarget", Optional,
     [](const json& v, LevelLayout& l, const std::string& where) {
         l.lateTarget = readEntry(v, kSoldier, where);
         // The main target is the one the level is won by, whatever the file says.
         l.lateTarget->victom = true;
     }},
    entry("objective", &LevelLayout::objective, kObjective),
    list("wave", &LevelLayout::wave, kGunship),
    list("spares", &LevelLayout::spares, kGunship),
    list("props", &LevelLayout::props, kProp),
}};

// ---- files -------------------------------------------------------------------------------

// The entries of a list numbered 1..`expected` in order, each read by `table` and then shown to
// `accept`; `what` names the entries in the count's fault.
template <typename T, typename Accept>
std::vector<T> numbered(const json& v, const std::string& where, const FieldTable<T>& table,
                        size_t expected, const char* what, Accept accept) {
    const json& list = array(v, where);
    // The count is checked before any entry is read, so a file with 19 rows instead of 20 is
    // reported as such rather than by whatever is wrong in one of its rows.
    if (list.size() != expected)
        fault(where, "expected " + std::to_string(expected) + " " + what + ", found " +
                         std::to_string(list.size()));
    std::vector<T> out;
    for (size_t i = 0; i < list.size(); ++i) {
        // The path counts from 0 as JSON does, while levels count from 1: a fault at [4] concerns
        // level 5.
        const std::string at = where + "[" + std::to_string(i) + "]";
        out.push_back(readEntry(list[i], table, at));
        // Rules out gaps, duplicates and swapped entries at once. CampaignLayouts::level finds
        // level n at index n - 1 without looking at the number stored there, so it depends on this
        // check.
        if (out.back().level != static_cast<int>(i + 1))
            fault(at + ".level", "expected level " + std::to_string(i + 1));
        // Comes after the level check, so a message from `accept` can quote a level number that is
        // known to be right.
        accept(out.back(), at);
    }
    return out;
}

// For the table rows, which have no rule beyond their fields and their numbering.
void acceptAnyRow(const LevelRow&, const std::string&) {}

// levelTable.json: the 20 rows every day campaign shares and the 40 night rows.
const FieldTable<LevelTable> kTableFile{{
    {"shared", Required,
     [](const json& v, LevelTable& t, const std::string& where) {
         t.shared = numbered(v, where, kSharedRow, 20, "rows", acceptAnyRow);
     }},
    {"night", Required,
     [](const json& v, LevelTable& t, const std::string& where) {
         t.night = numbered(v, where, kNightRow, 40, "rows", acceptAnyRow);
     }},
}};

// A campaign's file; how many levels it holds is the campaign's to say.
FieldTable<CampaignLayouts> campaignFile(size_t expectedLevels) {
    // Built for each call, unlike the tables above, because the expected count differs between
    // campaigns. The lambda takes the count by value since the table outlives this function's
    // parameter.
    return {{
        {"levels", Required,
         [expectedLevels](const json& v, CampaignLayouts& c, const std::string& where) {
             c.levels = numbered(v, where, kLayout, expectedLevels, "levels", requireSomethingToDo);
         }},
    }};
}

// Throws ContentFault in place of the library's exception, so that a syntax error reads like the
// other content faults once `guarded` has put the file's name in front.
json parse(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Also a number beyond a double (1e999), not only bad syntax.
        throw ContentFault(std::string("not valid JSON (") + e.what() + ")");
    }
}

// On failure only `error` is written and `out` is left alone.
bool readFile(const std::filesystem::path& file, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read (missing?)";
        return false;
    }
    std::ostringstream s;
    // An empty file gives an empty string here and still returns true; it is then refused by
    // `parse` as invalid JSON.
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Runs `read`, turning whatever it throws into a message that starts with the file's name:
// nothing escapes a loader.
template <typename Result, typename Read>
std::optional<Result> guarded(const std::string& name, std::string& error, Read read) {
    // The order of the handlers matters: json::exception derives from std::exception, so the
    // general handler must come last or it would take the JSON errors as well. It is left with
    // failures such as running out of memory.
    try {
        return read();
    } catch (const ContentFault& e) {
        error = name + ": " + e.what();
    } catch (const json::exception& e) {
        error = name + ": " + e.what();
    } catch (const std::exception& e) {
        error = name + ": cannot be read (" + e.what() + ")";
    }
    return std::nullopt;
}

}  // namespace

std::optional<LevelTable> parseLevelTable(const std::string& text, const std::string& name,
                                          std::string& error) {
    // The empty path stands for the root of the file. Capturing `text` by reference is fine
    // because `guarded` runs the lambda before it returns.
    return guarded<LevelTable>(name, error,
                               [&text] { return readEntry(parse(text), kTableFile, ""); });
}

std::optional<CampaignLayouts> parseCampaignLayouts(const std::string& text,
                                                    const std::string& name, int expectedLevels,
                                                    std::string& error) {
    // A negative `expectedLevels` turns into a huge size that no list can match, so it ends as a
    // count fault and not as an accepted file.
    return guarded<CampaignLayouts>(name, error, [&] {
        CampaignLayouts out =
            readEntry(parse(text), campaignFile(static_cast<size_t>(expectedLevels)), "");
        // Set by hand after reading, since the name comes from the caller and not from the JSON.
        out.file = name;
        return out;
    });
}

std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, std::string& error) {
    std::string text;
    // `error` is already filled in by readFile at this point, with the same path that
    // parseLevelTable would put in front of its own messages.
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
