/*
 * Checks how the asset directory is chosen: an explicit option first, then an environment value,
 * then places derived from the executable's path. Tree builds a scratch directory for each test,
 * and a table of cases says which places hold data and which one must be chosen. A place counts
 * when it holds the marker file, not merely because it exists. An option or environment value
 * without data ends the search with an error. The last tests check the error text and a relative
 * option.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "engine/platform/AssetDir.h"

namespace engine {
namespace {

// A scratch tree with four candidate places; each case fills some of them with data.
class Tree {
  public:
    Tree() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("ridgeline-assetdir-" + std::to_string(rd()) + std::to_string(rd()));
        // share/ridgeline exists but holds no catalogue: a directory of the right name is
        // not yet the game's data.
        std::filesystem::create_directories(root_ / "prefix" / "bin");
        std::filesystem::create_directories(root_ / "prefix" / "share" / "ridgeline");
    }
    // The error_code overload keeps a failed cleanup from throwing out of a destructor, which
    // would end the test program.
    ~Tree() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path at(const std::string& relative) const {
        // Paths compare by their elements, not by what they point to, so a normal form is needed
        // for the comparison with the result of locate().
        return (root_ / relative).lexically_normal();
    }
    void addData(const std::string& relative) const {
        std::filesystem::create_directories(at(relative));
        // The temporary stream closes at the end of the statement, so the marker is written out
        // before locate() looks for it.
        std::ofstream(at(relative) / AssetDir::kMarkerFile) << "{}";
    }
    // No file is created here; locate() is handed just the path, and the places beside it and
    // under share follow from that.
    std::filesystem::path executable() const { return at("prefix/bin/ridgeline"); }

  private:
    std::filesystem::path root_;
};

struct LocateCase {
    const char* name;
    std::vector<const char*> withData;  // places (relative to the tree) that hold data
    const char* option;                 // relative to the tree, or empty
    const char* environment;            // relative to the tree, or empty
    const char* expected;               // relative to the tree; empty = nothing found
};

void PrintTo(const LocateCase& c, std::ostream* os) {
    *os << c.name;
}

class AssetDirLocate : public testing::TestWithParam<LocateCase> {};

TEST_P(AssetDirLocate, TakesTheFirstPlaceThatHoldsData) {
    const LocateCase& c = GetParam();
    Tree tree;
    for (const char* place : c.withData) tree.addData(place);
    // An empty string in the table stays empty and means "not given"; passing it through tree.at()
    // would turn it into the tree's root.
    auto given = [&](const char* relative) {
        return *relative ? tree.at(relative).string() : std::string();
    };
    const auto found = AssetDir::locate(given(c.option), given(c.environment), tree.executable());
    if (*c.expected) {
        EXPECT_EQ(found.dir, tree.at(c.expected)) << found.error;
        EXPECT_EQ(found.error, "");
    } else {
        EXPECT_TRUE(found.dir.empty()) << found.dir;
        EXPECT_NE(found.error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, AssetDirLocate,
    testing::Values(
        LocateCase{
            "BuildTreeBesideTheExecutable", {"prefix/bin/assets"}, "", "", "prefix/bin/assets"},
        LocateCase{
            "InstalledShareFromBin", {"prefix/share/ridgeline"}, "", "", "prefix/share/ridgeline"},
        LocateCase{"BesideWinsOverShare",
                   {"prefix/bin/assets", "prefix/share/ridgeline"},
                   "",
                   "",
                   "prefix/bin/assets"},
        LocateCase{"EnvironmentWinsOverTheExecutable",
                   {"elsewhere", "prefix/share/ridgeline"},
                   "",
                   "elsewhere",
                   "elsewhere"},
        LocateCase{"OptionWinsOverEnvironment", {"mine", "elsewhere"}, "mine", "elsewhere", "mine"},
        // A mistyped choice is refused rather than quietly replaced by another copy.
        LocateCase{"OptionWithoutDataIsRefused", {"prefix/share/ridgeline"}, "missing", "", ""},
        LocateCase{
            "EnvironmentWithoutDataIsRefused", {"prefix/share/ridgeline"}, "", "missing", ""},
        LocateCase{"NoDataAnywhere", {}, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetDirLocate, TheErrorNamesThePlacesLookedAt) {
    Tree tree;
    const auto found = AssetDir::locate("", "", tree.executable());
    EXPECT_NE(found.error.find(tree.at("prefix/bin/assets").string()), std::string::npos)
        << found.error;
    EXPECT_NE(found.error.find(tree.at("prefix/share/ridgeline").string()), std::string::npos)
        << found.error;
    EXPECT_NE(found.error.find("--assets"), std::string::npos) << found.error;
}

TEST(AssetDirLocate, ARelativeOptionIsTakenFromTheWorkingDirectory) {
    Tree tree;
    tree.addData("work/data");
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back right after the call,
    // before the check and before Tree deletes the directory it points into.
    std::filesystem::current_path(tree.at("work"));
    const auto found = AssetDir::locate("data", "", tree.executable());
    std::filesystem::current_path(previous);
    EXPECT_EQ(found.dir, tree.at("work/data")) << found.error;
}

}  // namespace
}  // namespace engine
