#include "game/core/GunCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/platform/AssetDir.h"
#include "game/core/ProgressKeys.h"

namespace game {

namespace {

using Json = nlohmann::json;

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
        g.price = count(gun_, "price", where_);
        g.priceInDiamond = count(gun_, "priceInDiamond", where_);
        readKit(g.kit);
        const Json& stats = object(gun_, "stats", where_);
        const Json& bars = object(gun_, "propertyBars", where_);
        const Json& prices = object(gun_, "upgradePrices", where_);
        for (size_t p = 0; p < kGunPropertyCount; ++p) {
            g.stats[p] = count(stats, kPropertyFields[p], where_ + ".stats");
            g.propertyBars[p] = fraction(bars, kPropertyFields[p], where_ + ".propertyBars");
            readPrices(prices, kPropertyFields[p], g.upgradePrices[p]);
        }
        g.objectPropertyBar = fraction(bars, "object", where_ + ".propertyBars");
        g.silencerPrice = count(gun_, "silencerPrice", where_);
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
    static int count(const Json& o, const char* key, const std::string& where) {
        const Json& v = field(o, key, where);
        if (!v.is_number_integer()) fail(where + "." + key, "is not a whole number");
        const auto n = v.get<long long>();
        if (n < 0 || n > 1'000'000'000) fail(where + "." + key, "is out of range 0..1000000000");
        return static_cast<int>(n);
    }
    static float number(const Json& o, const char* key, const std::string& where) {
        const Json& v = field(o, key, where);
        if (!v.is_number()) fail(where + "." + key, "is not a number");
        const auto x = v.get<double>();
        if (x < 0) fail(where + "." + key, "is negative");
        return static_cast<float>(x);
    }
    static float fraction(const Json& o, const char* key, const std::string& where) {
        const float x = number(o, key, where);
        if (x > 1.0f) fail(where + "." + key, "is above 1 (a bar fill runs 0..1)");
        return x;
    }

    void readKit(GunKitStats& k) const {
        const std::string w = where_ + ".kit";
        const Json& kit = object(gun_, "kit", where_);
        k.damage = number(kit, "damage", w);
        k.range = number(kit, "range", w);
        k.fireRate = number(kit, "fireRate", w);
        if (k.fireRate <= 0) fail(w + ".fireRate", "must be above 0");
        k.semiAuto = boolean(kit, "semiAuto", w);
        k.projectileCount = count(kit, "projectileCount", w);
        if (k.projectileCount < 1) fail(w + ".projectileCount", "must be at least 1");
        k.magazine = count(kit, "magazine", w);
        if (k.magazine < 1) fail(w + ".magazine", "must be at least 1");
        k.zoom = number(kit, "zoom", w);
        if (k.zoom <= 0 || k.zoom >= 180) fail(w + ".zoom", "must be a field of view in 0..180");
        k.reloadTime = number(kit, "reloadTime", w);
        k.recoil = number(kit, "recoil", w);
        k.sniper = boolean(kit, "sniper", w);
    }

    void readPrices(const Json& prices, const char* key,
                    std::array<int, kMaxUpgradeLevel>& out) const {
        const std::string w = where_ + ".upgradePrices";
        const Json& list = field(prices, key, w);
        if (!list.is_array() || list.size() < out.size())
            fail(w + "." + key, "needs a list of at least 5 prices (levels 0 to 4)");
        for (size_t i = 0; i < out.size(); ++i) {
            if (!list[i].is_number_integer() || list[i].get<long long>() < 0)
                fail(w + "." + key + "[" + std::to_string(i) + "]", "is not a price");
            out[i] = static_cast<int>(list[i].get<long long>());
        }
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
            skin.price = count(s, "price", w);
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
    } catch (const Json::parse_error& e) {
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
    }
    return {std::move(catalogue), {}};
}

GunCatalogue::Loaded GunCatalogue::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure(file.string(), "cannot be opened (missing or unreadable)");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

std::filesystem::path GunCatalogue::standardPath() {
    return engine::AssetDir::current() / "guns.json";
}

const GunCatalogue::Loaded& GunCatalogue::standard() {
    static const Loaded loaded = loadFile(standardPath());
    return loaded;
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
