#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

std::vector<std::string> fileLines(const std::filesystem::path& path) {
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(f, line);) out.push_back(line);
    return out;
}

class LogFile : public ::testing::Test {
  protected:
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ridgeline-log-" + std::to_string(::getpid()) + ".txt");
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(LogFile, EveryLineStartsWithTheFrameAndTheGameTime) {
    engine::Engine engine;
    ASSERT_TRUE(engine.log().openFile(path.string()));
    engine.log().info("before the first frame");
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    engine.time().timeScale = 0.0f;  // paused: frames go on, game time stands
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
    engine.log().warning("paused");
    engine.log().error("failed");

    const auto lines = fileLines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[frame 0 t 0.000] before the first frame");
    EXPECT_EQ(lines[1], "[frame 40 t 0.500] warning: paused");
    EXPECT_EQ(lines[2], "[frame 40 t 0.500] error: failed");
}

TEST_F(LogFile, TheEntriesKeepThePlainTextTheGameWrote) {
    engine::Engine engine;
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
    engine.log().info("HandleAdLoaded event received");
    EXPECT_TRUE(engine.log().contains("HandleAdLoaded event received"));
    const engine::Log::Entry& e = engine.log().entries().back();
    EXPECT_EQ(e.text, "HandleAdLoaded event received");
    EXPECT_EQ(e.frame, 3);
    EXPECT_NEAR(e.gameTime, 0.05, 1e-6);
}

TEST(Log, AnUnclockedLogStampsFrameZero) {
    engine::Log log;
    log.info("alone");
    EXPECT_EQ(engine::Log::formatLine(log.entries().back()), "[frame 0 t 0.000] alone");
}

}  // namespace
