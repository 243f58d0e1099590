#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteProgressStore.h"

// A game killed at random moments while it writes (and, once its log is long, while the
// store's worker folds the log back), a few hundred times over: every value the
// file then holds is one the game wrote in full (never a win's level without its cash), no
// committed win is ever lost, and the file passes SQLite's integrity check every time.
namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 300;
constexpr int kCashPerWin = 300;

// The child: wins again and again from what the file holds, each win one transaction of the
// three keys a win raises, as the mission's outcome writes them. After its first win it says
// so on `firstWin`, so the parent can be sure some kills land among committed wins however
// slowly a loaded machine lets the child start. It never returns.
[[noreturn]] void winForEver(const fs::path& file, int firstWin) {
    Log log;
    auto store = SqliteProgressStore::open(file, log);
    for (int32_t win = store->getInt("opl") + 1;; ++win) {
        {
            ProgressStore::Transaction together(*store);
            store->setInt("opl", win);
            store->setInt("CurrentCash", win * kCashPerWin);
            store->setInt("Diamond", win);
        }
        if (firstWin >= 0) {
            [[maybe_unused]] const auto said = write(firstWin, "w", 1);
            firstWin = -1;
        }
        if (win == INT32_MAX / kCashPerWin) _exit(0);
    }
}

void drain(int fd) {
    char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

bool waitForFirstWin(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 10000) == 1;
}

struct Found {
    int64_t opl = -1, cash = -1, diamond = -1;
    std::string integrity;
};

Found look(const fs::path& file) {
    Found f;
    sqlite3* db = nullptr;
    // Opened for writing, as the next launch opens it: a log left by a killed writer is
    // recovered only by a connection that may write.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        f.integrity = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return f;
    }
    sqlite3_busy_timeout(db, 2000);
    auto one = [&](const char* sql, auto&& use) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) use(s);
        sqlite3_finalize(s);
    };
    one("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        f.integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    f.opl = f.cash = f.diamond = 0;  // a key never written reads 0
    one("SELECT key, value FROM progress", [&](sqlite3_stmt* s) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const int64_t v = sqlite3_column_int64(s, 1);
        if (key == "opl") f.opl = v;
        if (key == "CurrentCash") f.cash = v;
        if (key == "Diamond") f.diamond = v;
    });
    // Closed without folding the log: it grows over the kills until the children's own
    // worker folds it, so some kills land in the middle of a fold.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    return f;
}

TEST(KilledWhileWriting, EveryValueIsOldOrNewAndTheFileStaysWhole) {
    std::string pattern = (fs::path(testing::TempDir()) / "ridgeline-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path file = fs::path(pattern) / "progress.db";
    std::mt19937 random(20261223);
    // From at once (mid-open) to a few milliseconds in (hundreds of wins written).
    std::uniform_int_distribution<int> delayMicros(0, 4000);

    int firstWin[2];
    ASSERT_EQ(pipe(firstWin), 0);
    ASSERT_EQ(fcntl(firstWin[0], F_SETFL, O_NONBLOCK), 0);

    int64_t lastWins = 0;
    int killedMidRun = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        drain(firstWin[0]);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) winForEver(file, firstWin[1]);
        // Every tenth child is killed only once it has committed, the rest at any moment.
        if (kill % 10 == 9) {
            EXPECT_TRUE(waitForFirstWin(firstWin[0])) << "kill " << kill;
        }
        usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        killedMidRun += WIFSIGNALED(status) ? 1 : 0;

        const Found f = look(file);
        if (!fs::exists(file)) continue;  // killed before the file was made
        ASSERT_EQ(f.integrity, "ok") << "after kill " << kill;
        ASSERT_EQ(f.cash, f.opl * kCashPerWin) << "a torn win after kill " << kill;
        ASSERT_EQ(f.diamond, f.opl) << "a torn win after kill " << kill;
        ASSERT_GE(f.opl, lastWins) << "a committed win was lost after kill " << kill;
        lastWins = f.opl;
    }
    EXPECT_EQ(killedMidRun, kKills);
    EXPECT_GT(lastWins, 0) << "the children must have got to write";
    close(firstWin[0]);
    close(firstWin[1]);
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
}  // namespace engine
