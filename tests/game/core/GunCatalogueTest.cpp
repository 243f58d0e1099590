/*
 * Loads the gun catalogue from the game's own file and from altered copies of its text. Good input
 * must yield records with the expected fields; bad input must yield no catalogue and an error that
 * names the source, the place and the fault. Most faults are made by replacing one piece of the
 * real file, so these tests are tied to its exact wording and spacing, and editing the asset can
 * mean editing the patterns here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/core/GunCatalogue.h"

namespace game {
namespace {

// Gives an empty string if the file cannot be opened; assetWith then reports that its pattern is
// gone.
std::string assetText() {
    std::ifstream in(GunCatalogue::standardPath());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game's own file with its first occurrence of `from` replaced by `to`.
std::string assetWith(const std::string& from, const std::string& to) {
    // Only the first match is replaced, and that decides which gun is altered: the first
    // "priceInDiamond": 0 belongs to guns[0], the first "price": 1200 to guns[1]. Reordering the
    // file's guns can move a fault to another record and break the expected message.
    std::string text = assetText();
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the asset no longer holds " << from;
    // A missing pattern has already been recorded as a failure, and the text is returned
    // unaltered, as replacing at npos would throw.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(GunCatalogueTest, TheGameFileLoadsWithEveryGunTheArmouryNeeds) {
    const auto loaded = GunCatalogue::loadFile(GunCatalogue::standardPath());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const GunCatalogue& c = *loaded.catalogue;
    // An assertion, so that the lookups by index further down are not reached with a list that is
    // too short.
    ASSERT_GE(c.size(), GunCatalogue::kMinimumGuns);
    std::set<std::string> names;
    for (const GunRecord& g : c.guns()) {
        // The insert reports false for a name already in the set, which catches duplicates. Names
        // must be unique because indexOf and the stored progress keys go by name.
        EXPECT_TRUE(names.insert(g.name).second) << g.name;
        EXPECT_FALSE(g.skins.empty()) << g.name;
        // The first skin has to be free, as the parser also demands in the PaidFirstSkin case.
        EXPECT_EQ(g.skins.front().price, 0) << g.name;
        EXPECT_FALSE(g.materials.empty()) << g.name;
        // A gun that is not given must cost something, or buying it would be free.
        if (!g.unlocked) {
            EXPECT_GT(g.price, 0) << g.name;
        }
    }
    // The first levels recommend gun 5: a player on a fresh install must own it to proceed.
    EXPECT_TRUE(c.at(5).unlocked);
    // Index to name and back must give the same index; an unknown name gives -1, which is no valid
    // index for at().
    EXPECT_EQ(c.indexOf(c.at(7).name), 7);
    EXPECT_EQ(c.indexOf("NoSuchGun"), -1);
}

TEST(GunCatalogueTest, ReadsTheFieldsOfARecord) {
    // Changing 400 to 444 shows that the value comes from the text passed in and not from the file
    // on disk.
    const std::string text = assetWith("\"silencerPrice\": 400", "\"silencerPrice\": 444");
    const auto loaded = GunCatalogue::parse(text, "test");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const GunRecord& g = loaded.catalogue->at(0);
    EXPECT_EQ(g.name, "Warden");
    EXPECT_TRUE(g.unlocked);
    EXPECT_EQ(g.silencerPrice, 444);
    // The second argument is the upgrade step, counted from 0, so 4 picks the last of the five
    // prices.
    EXPECT_EQ(g.upgradePrice(GunProperty::Range, 0), 110);
    EXPECT_EQ(g.upgradePrice(GunProperty::Damage, 4), 750);
    EXPECT_FLOAT_EQ(g.propertyBar(GunProperty::Magzine), 0.45f);
    EXPECT_FLOAT_EQ(g.objectPropertyBar, 0.3f);
    EXPECT_EQ(g.kit.magazine, 30);
    EXPECT_FALSE(g.kit.sniper);
    ASSERT_EQ(g.skins.size(), 3u);
    EXPECT_EQ(g.model, "assault_rifle");
    EXPECT_EQ(g.skins[1].texture, "skin_woodland");
    EXPECT_EQ(g.skins[2].price, 500);
}

TEST(GunCatalogueTest, PropertyKeysFollowTheStoredSuffixes) {
    // The key is the gun's name followed directly by the property's name. The spelling Magzine is
    // part of the stored key: changing it would leave saved upgrades unfound.
    EXPECT_EQ(gunPropertyKey("Talon", GunProperty::Scope), "TalonScope");
    EXPECT_EQ(gunPropertyKey("Talon", GunProperty::Magzine), "TalonMagzine");
    EXPECT_EQ(gunPropertyName(GunProperty::Stability), "Stability");
}

TEST(GunCatalogueTest, AMissingFileIsAnErrorNamingTheFile) {
    const auto loaded = GunCatalogue::loadFile("/nonexistent/dir/guns.json");
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error.find("/nonexistent/dir/guns.json"), std::string::npos) << loaded.error;
    // The message must tell a file that cannot be opened from one that holds bad JSON.
    EXPECT_NE(loaded.error.find("cannot be opened"), std::string::npos) << loaded.error;
}

// The text is a std::string because most cases build it at run time; the other two members point
// at literals.
struct BadFile {
    const char* what;
    std::string text;
    const char* fault;  // must appear in the message
};

// GoogleTest calls this to print a parameter; without it a failure could dump the whole altered
// file.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

class GunCatalogueFaultTest : public testing::TestWithParam<BadFile> {};

TEST_P(GunCatalogueFaultTest, NamesTheSourceAndTheFault) {
    const auto loaded = GunCatalogue::parse(GetParam().text, "guns.json");
    ASSERT_FALSE(loaded.ok());
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(loaded.error.rfind("guns.json: ", 0), 0u) << loaded.error;
    // Just a part of the message is compared, so its other wording may change freely.
    EXPECT_NE(loaded.error.find(GetParam().fault), std::string::npos) << loaded.error;
}

// Some numbers are picked to look harmless once cut to 32 bits: 4294967297 is 2^32 + 1 and would
// become 1, and 4294967396 would become 100. Both must be refused, so the range has to be checked
// before the value is narrowed. 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit
// integer, and is reported in rounded form. The ends of the suite names come from the what field,
// which must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, GunCatalogueFaultTest,
    testing::Values(
        BadFile{"NotJson", "{ \"guns\": [", "is not valid JSON"},
        BadFile{"Empty", "", "is not valid JSON"},
        BadFile{"NoGunList", "{\"weapons\": []}", "list \"guns\""},
        BadFile{"TooFewGuns", "{\"guns\": [{}, {}]}", "lists 2 guns"},
        BadFile{"MissingField", assetWith("\"priceInDiamond\": 0,", ""),
                "guns[0] (\"Warden\").priceInDiamond is missing"},
        BadFile{"WrongType", assetWith("\"price\": 1200", "\"price\": \"1200\""),
                "guns[1] (\"Kestrel\").price is not a whole number"},
        BadFile{"NegativePrice", assetWith("\"price\": 1200", "\"price\": -5"),
                "guns[1] (\"Kestrel\").price is -5, outside 0..1000000"},
        BadFile{"PriceTooLargeForADouble", assetWith("\"price\": 1200", "\"price\": 1e999"),
                "is not valid JSON"},
        BadFile{"PriceBeyond64Bits",
                assetWith("\"price\": 1200", "\"price\": 18446744073709551615"),
                "price is 1.844674407e+19, outside 0..1000000"},
        BadFile{"PriceThatWouldOverflowThePurse",
                assetWith("\"price\": 1200", "\"price\": 4294967297"), "outside 0..1000000"},
        BadFile{"UpgradePriceBeyond32Bits",
                assetWith("\"scope\": [100, 150, 250, 400, 600]",
                          "\"scope\": [100, 150, 4294967396, 400, 600]"),
                "upgradePrices.scope[2] is 4294967396, outside 0..1000000"},
        BadFile{"NegativeSkinPrice", assetWith("\"price\": 300}", "\"price\": -300}"),
                "skins[1].price is -300"},
        BadFile{"TooManyPellets",
                assetWith("\"projectileCount\": 1", "\"projectileCount\": 1000000000"),
                "kit.projectileCount is 1000000000, outside 1..32"},
        BadFile{"NoPellets", assetWith("\"projectileCount\": 1", "\"projectileCount\": 0"),
                "kit.projectileCount is 0, outside 1..32"},
        BadFile{"NoFireRate", assetWith("\"fireRate\": 9.0", "\"fireRate\": 0"),
                "kit.fireRate is 0, outside 0.01..100"},
        BadFile{"HugeMagazine", assetWith("\"magazine\": 30", "\"magazine\": 2147483647"),
                "kit.magazine is 2147483647, outside 1..1000"},
        BadFile{"ZoomNotAFieldOfView", assetWith("\"zoom\": 45", "\"zoom\": 180"),
                "kit.zoom is 180, outside 1..179"},
        BadFile{"EndlessReload", assetWith("\"reloadTime\": 2.0", "\"reloadTime\": 1e300"),
                "kit.reloadTime is 1e+300, outside 0..60"},
        BadFile{"StatBeyondAnyFigure", assetWith("\"scope\": 1,", "\"scope\": 1000,"),
                "stats.scope is 1000, outside 0..100"},
        BadFile{"DiamondPriceBeyondAnyPurse",
                assetWith("\"priceInDiamond\": 1", "\"priceInDiamond\": 5000"),
                "priceInDiamond is 5000, outside 0..1000"},
        BadFile{"ShortPriceList",
                assetWith("\"scope\": [100, 150, 250, 400, 600]", "\"scope\": [100, 150]"),
                "upgradePrices.scope needs a list of at least 5 prices"},
        BadFile{"BarAboveOne", assetWith("\"object\": 0.3", "\"object\": 1.5"),
                "propertyBars.object is above 1"},
        BadFile{"PaidFirstSkin",
                assetWith("\"skin_factory\", \"price\": 0", "\"skin_factory\", \"price\": 10"),
                "skins[0].price must be 0"},
        BadFile{"NoSkinTexture", assetWith("\"texture\": \"skin_factory\"", "\"texture\": 3"),
                "skins[0].texture is not a texture name"},
        BadFile{"NoModel", assetWith("\"model\": \"assault_rifle\",", ""),
                "guns[0] (\"Warden\").model is missing"},
        BadFile{"NoSkins", assetWith("\"skins\": [", "\"skins\": [], \"x\": ["),
                "skins needs a list of at least one skin"},
        BadFile{"RepeatedName", assetWith("\"name\": \"Kestrel\"", "\"name\": \"Warden\""),
                "guns[1].name repeats the name \"Warden\""}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game
