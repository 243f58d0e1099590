/*
 * Checks how run logs rotate in a folder and how screenshot files get their names, using real
 * files in a temporary folder. A run is told apart by its first line, so reading one line per file
 * shows where each run ended up. Both parts are also pointed at a path below a plain file, where
 * no folder can be made.
 */
#include <gtest/gtest.h>

#include "app/RunLog.h"
#include "app/ScreenshotFile.h"
#include "engine/core/Log.h"
#include "tests/app/RunFixture.h"

namespace {

std::string firstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

TEST(RunLog, KeepsTheLastRunsNewestFirst) {
    TempDir dir;
    const auto logs = dir.path() / "state";
    // Two runs more than are kept, so that old ones must drop out. With N kept, the last run is N
    // + 2 and the oldest file left, numbered N - 1, holds run 3.
    for (int run = 1; run <= app::RunLog::kKeptRuns + 2; ++run) {
        engine::Log log;
        log.info("before the window");
        ASSERT_TRUE(app::RunLog::start(log, logs, "run " + std::to_string(run)));
        log.info("after it");
    }
    const int last = app::RunLog::kKeptRuns + 2;
    EXPECT_EQ(firstLineOf(logs / "ridgeline.log"), "run " + std::to_string(last));
    EXPECT_EQ(firstLineOf(logs / "ridgeline.log.1"), "run " + std::to_string(last - 1));
    const auto oldest = logs / ("ridgeline.log." + std::to_string(app::RunLog::kKeptRuns - 1));
    EXPECT_EQ(firstLineOf(oldest), "run " + std::to_string(last - app::RunLog::kKeptRuns + 1));
    EXPECT_FALSE(std::filesystem::exists(
        logs / ("ridgeline.log." + std::to_string(app::RunLog::kKeptRuns))));
    // Lines written before the file was opened are in it too, after the first line.
    const std::string text = readFile((logs / "ridgeline.log").string());
    EXPECT_NE(text.find("] before the window\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] after it\n"), std::string::npos) << text;
}

TEST(RunLog, AnUnwritableDirectoryIsReportedAndTheGamePlaysOn) {
    TempDir dir;
    const std::string blocker = dir.file("not-a-dir", "x");
    engine::Log log;
    // The parent here is a regular file, so creating "state" below it fails even for root.
    EXPECT_FALSE(app::RunLog::start(log, std::filesystem::path(blocker) / "state", "first"));
    EXPECT_EQ(log.count("log: cannot keep this run's log in " + blocker + "/state"), 1u);
}

TEST(ScreenshotFile, NamesByTimeWithoutOverwriting) {
    TempDir dir;
    const std::time_t when = 1798000000;
    const auto first = app::screenshotFile(dir.path() / "pics", when);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.parent_path(), dir.path() / "pics");
    EXPECT_EQ(first.extension(), ".png");
    // The file must exist before the second call, since the same time would otherwise give the
    // same free name.
    std::ofstream(first) << "png";
    const auto second = app::screenshotFile(dir.path() / "pics", when);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    EXPECT_TRUE(
        app::screenshotFile(std::filesystem::path(dir.file("file", "x")) / "pics", when).empty());
}

}  // namespace
