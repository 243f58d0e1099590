#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunFixture.h"

// The menus without a pointer, on the real binary: only `key` lines in the script.
namespace {

using nlohmann::json;

// "<t> key <name> down" and, 50 ms later, up: one tap per entry.
std::string taps(const std::vector<std::pair<double, std::string>>& keys) {
    std::ostringstream out;
    for (const auto& [t, key] : keys)
        out << t << " key " << key << " down\n" << t + 0.05 << " key " << key << " up\n";
    return out.str();
}

std::vector<std::string> scenesIn(const std::string& log) {
    std::vector<std::string> scenes;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        // "[frame 120 t 2.000] scene: MainMenu"
        if (const auto at = line.find("] scene: "); at != std::string::npos)
            scenes.push_back(line.substr(at + 9));
    return scenes;
}

TEST(KeyboardMenus, FromTheSplashToAMissionAndBackToTheMainMenu) {
    TempDir dir;
    const std::string script =
        dir.file("keys.txt", taps({{3.5, "down"},     // the main menu shows its focus on PLAY
                                   {3.7, "return"},   // PLAY
                                   {4.0, "return"},   // the first mode
                                   {4.6, "return"},   // level 1
                                   {5.0, "right"},    // over to PROCEED
                                   {5.2, "return"},   // PROCEED
                                   {6.0, "return"},   // SELECT in the armoury
                                   {9.5, "return"},   // the mission's objective: OK
                                   {10.0, "return"},  // pause
                                   {10.5, "right"},   // RESUME > RESTART
                                   {10.7, "right"},   // RESTART > MAIN MENU
                                   {11.0, "return"}}));
    const std::string log = (dir.path() / "log.txt").string();
    const auto run = runGame("--headless --seconds 12 --report - --log " + log + " --input " +
                                 script + " --data-dir " + dir.path().string(),
                             dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_TRUE(report.contains("focus")) << "the focus follows the player onto the menu";
    const std::vector<std::string> expected{"Splash",  "MainMenu", "ModeSelect", "LevelSelect",
                                            "Armoury", "Mission",  "MainMenu"};
    EXPECT_EQ(scenesIn(readFile(log)), expected) << readFile(log);
}

struct Back {
    const char* name;
    const char* from;
    std::vector<std::pair<double, std::string>> keys;
    const char* to;
};

void PrintTo(const Back& b, std::ostream* os) {
    *os << b.name;
}

class EscapeGoesBack : public testing::TestWithParam<Back> {};

TEST_P(EscapeGoesBack, ToTheScreenBefore) {
    TempDir dir;
    const auto run =
        runGame(std::string("--headless --seconds 1.5 --report - --scene ") + GetParam().from +
                    " --input " + dir.file("keys.txt", taps(GetParam().keys)) + " --data-dir " +
                    dir.path().string(),
                dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["scene"], GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EscapeGoesBack,
    testing::Values(Back{"ModeSelect", "ModeSelect", {{1.0, "escape"}}, "MainMenu"},
                    Back{"LevelSelect", "LevelSelect", {{1.0, "escape"}}, "ModeSelect"},
                    // Straight into the armoury its advice to upgrade comes first: the first
                    // Escape closes it, the second leaves.
                    Back{"ArmouryAdvice", "Armoury", {{1.0, "escape"}}, "Armoury"},
                    Back{"Armoury", "Armoury", {{1.0, "escape"}, {1.3, "escape"}}, "LevelSelect"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
