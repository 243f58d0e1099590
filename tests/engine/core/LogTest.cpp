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

// A file that opens but takes no line (a full disk) must not swallow the run's lines unsaid.
TEST(Log, AFileThatRefusesItsLinesIsGivenUpAndThatSaidOnce) {
    engine::Log log;
    ASSERT_TRUE(log.openFile("/dev/full"));
    EXPECT_FALSE(log.fileFailed());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) log.warning("line " + std::to_string(i));
    const std::string err = testing::internal::GetCapturedStderr();

    const std::string notice =
        "log: cannot write to /dev/full (No space left on device); the lines from here on are "
        "missing from it";
    EXPECT_TRUE(log.fileFailed());
    EXPECT_EQ(err, "ridgeline: " + notice + "\n");
    EXPECT_EQ(log.count(notice), 1u);
    EXPECT_EQ(log.entries().size(), 6u) << "memory keeps every line";
}

// The run's own record is not asked for by the caller: one that cannot be kept is refused at
// once, for the caller to say so, and the run's log is not marked as failed.
TEST(Log, ARunFileThatRefusesItsFirstLinesIsRefused) {
    engine::Log log;
    log.info("before the record");
    EXPECT_FALSE(log.openRunFile("/dev/full", "ridgeline 1.0"));
    log.info("after");
    EXPECT_FALSE(log.fileFailed());
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST(Log, AnUnclockedLogStampsFrameZero) {
    engine::Log log;
    log.info("alone");
    EXPECT_EQ(engine::Log::formatLine(log.entries().back()), "[frame 0 t 0.000] alone");
}

}  // namespace
