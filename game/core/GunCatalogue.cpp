#include "game/core/GunCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/platform/AssetDir.h"
#include "game/content/JsonFields.h"
#include "game/core/ProgressKeys.h"

namespace game {

namespace {

using Json = nlohmann::json;

// What makes sense for each number of a gun, wide enough for any gun the game could sell
// and narrow enough that no value can overflow, hang a mission or make winning cost money.
constexpr Range kPrice{0, 1'000'000};  // cash: prices add up in an int32 purse
constexpr Range kDiamonds{0, 1'000};   // diamonds are won one or two a level
constexpr Range kStat{0, 100};         // figures the armoury shows beside its bars
constexpr Range kDamage{0, 10'000};    // per pellet; a soldier has 100 hit points
constexpr Range kRange{0, 10'000};     // metres; the largest map is about 1 km across
constexpr Range kFireRate{0.01, 100};  // shots per second
constexpr Range kProjectiles{1, 32};   // pellets per shot: one ray each, every shot
constexpr Range kMagazine{1, 1'000};
constexpr Range kZoom{1, 179};       // a field of view in degrees
constexpr Range kReloadTime{0, 60};  // seconds
constexpr Range kRecoil{0, 100};

constexpr std::array<const char*, kGunPropertyCount> kPropertyFields = {
    "scope", "range", "stability", "magzine", "damage"};
constexpr std::array<std::string_view, kGunPropertyCount> kPropertySuffixes = {
    "Scope", "Range", "Stability", "Magzine", "Damage"};

// A fault in the file: where it is (a path into the document) and what is wrong.
struct Fault {
    std::string where;
    std::string what;
};

// Walks one gun record, turning every missing or mistyped field into a Fault that says
// which field of which gun.
class GunReader {
  public:
    GunReader(const Json& gun, std::string where) : gun_(gun), where_(std::move(where)) {}

    GunRecord read() {
        if (!gun_.is_object()) fail(where_, "is not an object");
        GunRecord g;
        g.name = string(gun_, "name");
        // The name is the stem of every stored key of the gun.
        if (g.name.empty()) fail(where_ + ".name", "is empty");
        where_ += " (\"" + g.name + "\")";
        g.title = gun_.contains("title") ? string(gun_, "title") : g.name;
        g.model = string(gun_, "model");
        if (g.model.empty()) fail(where_ + ".model", "is empty");
        g.unlocked = boolean(gun_, "unlocked", where_);
        g.price = count(gun_, "price", where_, kPrice);
        g.priceInDiamond = count(gun_, "priceInDiamond", where_, kDiamonds);
        readKit(g.kit);
        const Json& stats = object(gun_, "stats", where_);
        const Json& bars = object(gun_, "propertyBars", where_);
        const Json& prices = object(gun_, "upgradePrices", where_);
        for (size_t p = 0; p < kGunPropertyCount; ++p) {
            g.stats[p] = count(stats, kPropertyFields[p], where_ + ".stats", kStat);
            g.propertyBars[p] = fraction(bars, kPropertyFields[p], where_ + ".propertyBars");
            readPrices(prices, kPropertyFields[p], g.upgradePrices[p]);
        }
        g.objectPropertyBar = fraction(bars, "object", where_ + ".propertyBars");
        g.silencerPrice = count(gun_, "silencerPrice", where_, kPrice);
        readMaterials(g.materials);
        readSkins(g.skins);
        return g;
    }

    [[noreturn]] static void fail(std::string where, std::string what) {
        throw Fault{std::move(where), std::move(what)};
    }

  private:
    static const Json& field(const Json& o, const char* key, const std::string& where) {
        auto it = o.find(key);
        if (it == o.end()) fail(where + "." + key, "is missing");
        return *it;
    }
    static const Json& object(const Json& o, const char* key, const std::string& where) {
        const Json& v = field(o, key, where);
        if (!v.is_object()) fail(where + "." + key, "is not an object");
        return v;
    }
    std::string string(const Json& o, const char* key) const {
        const Json& v = field(o, key, where_);
        if (!v.is_string()) fail(where_ + "." + key, "is not a text");
        return v.get<std::string>();
    }
    static bool boolean(const Json& o, const char* key, const std::string& where) {
        const Json& v = field(o, key, where);
        if (!v.is_boolean()) fail(where + "." + key, "is not true or false");
        return v.get<bool>();
    }
    static int whole(const Json& v, const std::string& where, Range r) {
        if (!v.is_number_integer()) fail(where, "is not a whole number");
        // Compared as a double: a value beyond 64 bits must not wrap into the range.
        const double x = v.get<double>();
        if (x < r.min || x > r.max) fail(where, outside(x, r));
        return static_cast<int>(v.get<long long>());
    }
    static int count(const Json& o, const char* key, const std::string& where, Range r) {
        return whole(field(o, key, where), where + "." + key, r);
    }
    static float number(const Json& o, const char* key, const std::string& where, Range r) {
        const Json& v = field(o, key, where);
        if (!v.is_number()) fail(where + "." + key, "is not a number");
        const auto x = v.get<double>();
        if (!(x >= r.min && x <= r.max)) fail(where + "." + key, outside(x, r));
        return static_cast<float>(x);
    }
    static float fraction(const Json& o, const char* key, const std::string& where) {
        const Json& v = field(o, key, where);
        if (!v.is_number()) fail(where + "." + key, "is not a number");
        const auto x = v.get<double>();
        if (x < 0) fail(where + "." + key, "is negative");
        if (x > 1.0) fail(where + "." + key, "is above 1 (a bar fill runs 0..1)");
        return static_cast<float>(x);
    }

    void readKit(GunKitStats& k) const {
        const std::string w = where_ + ".kit";
        const Json& kit = object(gun_, "kit", where_);
        k.damage = number(kit, "damage", w, kDamage);
        k.range = number(kit, "range", w, kRange);
        k.fireRate = number(kit, "fireRate", w, kFireRate);
        k.semiAuto = boolean(kit, "semiAuto", w);
        k.projectileCount = count(kit, "projectileCount", w, kProjectiles);
        k.magazine = count(kit, "magazine", w, kMagazine);
        k.zoom = number(kit, "zoom", w, kZoom);
        k.reloadTime = number(kit, "reloadTime", w, kReloadTime);
        k.recoil = number(kit, "recoil", w, kRecoil);
        k.sniper = boolean(kit, "sniper", w);
    }

    void readPrices(const Json& prices, const char* key,
                    std::array<int, kMaxUpgradeLevel>& out) const {
        const std::string w = where_ + ".upgradePrices";
        const Json& list = field(prices, key, w);
        if (!list.is_array() || list.size() < out.size())
            fail(w + "." + key, "needs a list of at least 5 prices (levels 0 to 4)");
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = whole(list[i], w + "." + key + "[" + std::to_string(i) + "]", kPrice);
    }

    void readMaterials(std::vector<std::string>& out) const {
        const Json& list = field(gun_, "materials", where_);
        if (!list.is_array() || list.empty())
            fail(where_ + ".materials", "needs a list of at least one material name");
        for (const Json& m : list) {
            if (!m.is_string() || m.get<std::string>().empty())
                fail(where_ + ".materials", "holds something that is not a material name");
            out.push_back(m.get<std::string>());
        }
    }

    void readSkins(std::vector<GunSkin>& out) const {
        const Json& list = field(gun_, "skins", where_);
        if (!list.is_array() || list.empty())
            fail(where_ + ".skins", "needs a list of at least one skin");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = where_ + ".skins[" + std::to_string(i) + "]";
            const Json& s = list[i];
            if (!s.is_object()) fail(w, "is not an object");
            GunSkin skin;
            const Json& name = field(s, "name", w);
            if (!name.is_string()) fail(w + ".name", "is not a text");
            skin.name = name.get<std::string>();
            const Json& texture = field(s, "texture", w);
            if (!texture.is_string() || texture.get<std::string>().empty())
                fail(w + ".texture", "is not a texture name");
            skin.texture = texture.get<std::string>();
            skin.price = count(s, "price", w, kPrice);
            if (i == 0 && skin.price != 0) fail(w + ".price", "must be 0: skin 0 is free");
            out.push_back(std::move(skin));
        }
    }

    const Json& gun_;
    std::string where_;
};

GunCatalogue::Loaded failure(std::string_view source, const std::string& what) {
    return {nullptr, std::string(source) + ": " + what};
}

}  // namespace

GunCatalogue::Loaded GunCatalogue::parse(std::string_view json, std::string_view source) {
    Json doc;
    try {
        doc = Json::parse(json);
    } catch (const Json::exception& e) {
        // A number too large for a double (1e999) is refused here too, not only bad syntax.
        return failure(source, std::string("is not valid JSON (") + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("guns") || !doc["guns"].is_array())
        return failure(source, "needs an object with a list \"guns\"");
    const Json& list = doc["guns"];
    if (list.size() < kMinimumGuns)
        return failure(source, "lists " + std::to_string(list.size()) +
                                   " guns; the armoury needs at least " +
                                   std::to_string(kMinimumGuns));
    auto catalogue = std::make_shared<GunCatalogue>();
    std::set<std::string> names;
    try {
        for (size_t i = 0; i < list.size(); ++i) {
            GunRecord g = GunReader(list[i], "guns[" + std::to_string(i) + "]").read();
            // Two guns of one name would share every stored key.
            if (!names.insert(g.name).second)
                GunReader::fail("guns[" + std::to_string(i) + "].name",
                                "repeats the name \"" + g.name + "\"");
            catalogue->guns_.push_back(std::move(g));
        }
    } catch (const Fault& f) {
        return failure(source, f.where + " " + f.what);
    } catch (const std::exception& e) {
        // Whatever else goes wrong while reading stays the loader's: the caller gets a message.
        return failure(source, std::string("cannot be read (") + e.what() + ")");
    }
    return {std::move(catalogue), {}};
}

GunCatalogue::Loaded GunCatalogue::loadFile(const std::filesystem::path& file) {
    // A folder in the file's place opens as a stream that fails on the first read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return failure(file.string(), "cannot be opened (missing, not a file or unreadable)");
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure(file.string(), "cannot be opened (missing, not a file or unreadable)");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

std::filesystem::path GunCatalogue::standardPath() {
    return engine::AssetDir::current() / "guns.json";
}

int GunCatalogue::indexOf(std::string_view name) const {
    for (size_t i = 0; i < guns_.size(); ++i)
        if (guns_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string_view gunPropertyName(GunProperty p) {
    return kPropertySuffixes[static_cast<size_t>(p)];
}

std::string gunPropertyKey(std::string_view gun, GunProperty p) {
    switch (p) {
        case GunProperty::Scope:
            return keys::gunScope(gun);
        case GunProperty::Range:
            return keys::gunRange(gun);
        case GunProperty::Stability:
            return keys::gunStability(gun);
        case GunProperty::Magzine:
            return keys::gunMagzine(gun);
        case GunProperty::Damage:
            return keys::gunDamage(gun);
    }
    return {};
}

}  // namespace game
