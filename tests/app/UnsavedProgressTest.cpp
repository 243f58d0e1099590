#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/RunFixture.h"

// A player whose progress file cannot be written still plays, with his progress shown, and
// is told so; the file is never moved or replaced. Root ignores file modes, so the game is
// run as nobody, as an ordinary account would run it.
namespace {

namespace fs = std::filesystem;

bool canRunAsNobody() {
    return geteuid() == 0 && std::system("command -v runuser >/dev/null 2>&1") == 0;
}

// The game as nobody; stderr is caught in a file nobody may write.
GameRun runAsNobody(const std::string& args, const TempDir& dir) {
    const std::string errFile = dir.file("stderr.txt");
    fs::permissions(errFile, fs::perms::all);
    const std::string cmd = "runuser -u nobody -- " + std::string(RIDGELINE_BINARY) + " " + args +
                            " 2>" + errFile + " >/dev/null";
    GameRun run;
    const int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = readFile(errFile);
    return run;
}

size_t lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n' ? 1 : 0;
    return n;
}

TEST(UnsavedProgress, AWalStoreInAReadOnlyFolderIsPlayedFromMemoryAndTheGameSaysSo) {
    if (!canRunAsNobody()) GTEST_SKIP() << "needs root and runuser to play as another user";
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const std::string db = (data / "progress.db").string();
    ASSERT_EQ(std::system(("sqlite3 " + db +
                           " \"PRAGMA journal_mode=WAL; CREATE TABLE progress(key TEXT PRIMARY "
                           "KEY, value INTEGER NOT NULL); INSERT INTO progress VALUES('opl', 4), "
                           "('CurrentCash', 900);\" >/dev/null")
                              .c_str()),
              0);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_read |
                                    fs::perms::group_exec);
    fs::permissions(data, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                              fs::perms::group_read | fs::perms::group_exec);
    const std::string before = readFile(db);
    const std::string report = (dir.path() / "report.json").string();
    // The report goes where nobody may write: a world-writable file made for it.
    dir.file("report.json");
    fs::permissions(report, fs::perms::all);

    const GameRun run = runAsNobody("--headless --scene LevelSelect --frames 5 --data-dir " +
                                        data.string() + " --report " + report,
                                    dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(db), std::string::npos) << run.err;
    const std::string json = readFile(report);
    EXPECT_EQ(reportField(json, "progressSaved"), "false") << json;
    EXPECT_EQ(reportField(json, "LevelNo"), "5") << "the stored progress was read: " << json;
    EXPECT_EQ(readFile(db), before);
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename(), "progress.db") << "nothing moved aside or added";
}

}  // namespace
