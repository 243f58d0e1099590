/*
 * Checks where progress is kept: the rule that turns two strings into a directory, the file name
 * inside it, and the function that reads the real environment. That last one needs HOME and
 * XDG_DATA_HOME changed for the whole process, so a scope guard sets them and restores them when
 * its scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "engine/store/DataDir.h"

namespace engine {
namespace {

struct DataDirCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

void PrintTo(const DataDirCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirTest : public testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirTest, FollowsTheXdgRule) {
    const auto& c = GetParam();
    EXPECT_EQ(dataDirFrom(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirTest,
    testing::Values(DataDirCase{"XdgWins", "/srv/data", "/home/ana", "/srv/data/ridgeline"},
                    DataDirCase{"XdgUnset", "", "/home/ana", "/home/ana/.local/share/ridgeline"},
                    DataDirCase{"XdgRelativeIsIgnored", "data", "/home/ana",
                                "/home/ana/.local/share/ridgeline"},
                    DataDirCase{"NothingUsable", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressFileTest, IsProgressDbInsideTheDataDir) {
    EXPECT_EQ(progressFileIn("/srv/data/ridgeline"),
              std::filesystem::path("/srv/data/ridgeline/progress.db"));
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // old_ stays empty if the variable was unset, which differs from one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // The pointer is kept as given, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, ReadsXdgDataHomeThenHome) {
    ScopedEnv home("HOME", "/home/ana");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(defaultDataDir(), std::filesystem::path("/srv/data/ridgeline"));
    }
    // Null removes the variable, so a value from the machine running the test cannot hide the
    // fallback to HOME.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(defaultDataDir(), std::filesystem::path("/home/ana/.local/share/ridgeline"));
}

}  // namespace
}  // namespace engine
