/*
 * Checks that a stored value is on disk as soon as setInt returns, and that the sqlite3 command
 * can read it. A forked child writes and kills itself, then the parent looks at the file from
 * outside.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/Log.h"
#include "engine/store/SqliteProgressStore.h"
#include "tests/app/RunFixture.h"

namespace {

// The SQL sits inside double quotes in a shell command, so it may hold single quotes but no double
// ones. Errors are merged into the result and show up in a failed comparison.
std::string sqliteCli(const std::string& db, const std::string& sql) {
    const std::string cmd = "sqlite3 " + db + " \"" + sql + "\" 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
}

// Other tools read progress with the sqlite3 command: the table layout is theirs too.
TEST(StoreFile, TheSqliteToolReadsAWriteThatOutlivedAKilledGame) {
    TempDir dir;
    const std::string db = (dir.path() / "progress.db").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Log log;
        auto store = engine::SqliteProgressStore::open(db, log);
        store->setInt("CurrentCash", 300);
        // SIGKILL cannot be caught, so no destructor or exit handler gets to finish the write.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(sqliteCli(db, "SELECT value FROM progress WHERE key='CurrentCash';"), "300\n");
    EXPECT_EQ(sqliteCli(db, ".schema progress"),
              "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);\n");
}

}  // namespace
