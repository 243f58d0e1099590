#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

// The five upgradable properties, in the order the catalogue and the armoury list them.
enum class GunProperty { Scope = 0, Range = 1, Stability = 2, Magzine = 3, Damage = 4 };
inline constexpr int kGunPropertyCount = 5;
// Upgrade levels run 0..5; a price is listed for each level that can still be raised.
inline constexpr int kMaxUpgradeLevel = 5;

// How the gun behaves in the mission: what the kit's weapon is set up with.
struct GunKitStats {
    float damage = 0;
    float range = 0;          // metres
    float fireRate = 0;       // shots per second
    bool semiAuto = false;    // one shot per press
    int projectileCount = 1;  // pellets per shot
    int magazine = 0;         // rounds per clip
    float zoom = 60;          // field of view while aiming, degrees
    float reloadTime = 0;     // seconds
    float recoil = 0;         // degrees of kick per shot
    bool sniper = false;      // scoped rifle: range upgrades and the slow-motion bullet apply
};

// One skin: the texture the gun's materials wear with it. Skin 0 is the free factory finish.
struct GunSkin {
    std::string name;
    std::string texture;  // an art texture name ("skin_woodland")
    int price = 0;
};

// One gun of the armoury. Its index in the catalogue is its identity everywhere: list button,
// skin group, the mission's gun list, and the kit's weapon index + 2.
struct GunRecord {
    std::string name;        // stem of every stored key of this gun
    std::string title;       // what the screens show
    std::string model;       // the art mesh the gun is drawn with
    bool unlocked = false;   // owned from the start
    int price = 0;           // cash
    int priceInDiamond = 0;  // diamonds, paid on top of the cash
    GunKitStats kit;
    std::array<int, kGunPropertyCount> stats{};           // catalogue figures, for show
    std::array<float, kGunPropertyCount> propertyBars{};  // base fill of each bar, 0..1
    float objectPropertyBar = 0;                          // base fill of the overall bar
    // Price of the next level, indexed by the current level 0..4.
    std::array<std::array<int, kMaxUpgradeLevel>, kGunPropertyCount> upgradePrices{};
    int silencerPrice = 0;
    std::vector<std::string> materials;  // shared material names that show the skin
    std::vector<GunSkin> skins;          // at least one; skin 0 costs nothing

    int upgradePrice(GunProperty p, int level) const {
        return upgradePrices[static_cast<size_t>(p)][static_cast<size_t>(level)];
    }
    float propertyBar(GunProperty p) const { return propertyBars[static_cast<size_t>(p)]; }
};

// The guns, read from assets/guns.json. The armoury, the mission and the kit's weapon set-up
// all read this one file, so prices, names and stats cannot drift apart.
class GunCatalogue {
  public:
    // The recommendation of the armoury names guns up to index 9.
    static constexpr size_t kMinimumGuns = 10;

    struct Loaded {
        std::shared_ptr<const GunCatalogue> catalogue;  // null on failure
        std::string error;                              // names the file and the fault
        bool ok() const { return catalogue != nullptr; }
    };

    // Reads and checks a catalogue file. Never throws.
    static Loaded loadFile(const std::filesystem::path& file);
    // Checks catalogue text; `source` names it in messages.
    static Loaded parse(std::string_view json, std::string_view source);
    // The catalogue a world's screens read: what was served to its engine, or else the
    // game's own file, read the first time the world asks (GunCatalogueService.cpp).
    static const Loaded& of(engine::Engine& engine);
    // Hands `loaded` (a catalogue or the fault that stopped it) to the engine for `of`.
    static const Loaded& serve(engine::Engine& engine, Loaded loaded);
    static std::filesystem::path standardPath();

    const std::vector<GunRecord>& guns() const { return guns_; }
    size_t size() const { return guns_.size(); }
    const GunRecord& at(size_t i) const { return guns_.at(i); }
    // -1 when no gun has that name.
    int indexOf(std::string_view name) const;

  private:
    std::vector<GunRecord> guns_;
};

// The stored-key suffix of a property ("Scope", ... "Magzine", "Damage").
std::string_view gunPropertyName(GunProperty p);
// The stored key of a property of a gun: name + suffix.
std::string gunPropertyKey(std::string_view gun, GunProperty p);

}  // namespace game
