/*
 * Checks how the state and pictures directories are derived from an XDG variable and the home
 * directory. Each row is run through both functions, so its one variable value stands in turn for
 * the state and the pictures setting. The inputs are plain strings, so these cases do not depend
 * on the environment of the machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/UserDirs.h"

namespace engine {
namespace {

struct DirCase {
    const char* name;
    const char* variable;  // XDG_STATE_HOME or XDG_PICTURES_DIR
    const char* home;
    const char* state;
    const char* pictures;
};

void PrintTo(const DirCase& c, std::ostream* os) {
    *os << c.name;
}

class UserDirs : public testing::TestWithParam<DirCase> {};

TEST_P(UserDirs, FollowTheXdgRules) {
    const DirCase& c = GetParam();
    // With an empty variable and an empty home the result must be an empty path, not a relative
    // "ridgeline".
    EXPECT_EQ(stateDirFrom(c.variable, c.home), std::filesystem::path(c.state));
    EXPECT_EQ(picturesDirFrom(c.variable, c.home), std::filesystem::path(c.pictures));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, UserDirs,
    testing::Values(
        // The pictures directory is the player's own choice: screenshots go straight in.
        DirCase{"VariableWins", "/srv/x", "/home/ana", "/srv/x/ridgeline", "/srv/x"},
        DirCase{"VariableUnset", "", "/home/ana", "/home/ana/.local/state/ridgeline",
                "/home/ana/Pictures/ridgeline"},
        DirCase{"RelativeVariableIsIgnored", "x", "/home/ana", "/home/ana/.local/state/ridgeline",
                "/home/ana/Pictures/ridgeline"},
        DirCase{"NothingUsable", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
