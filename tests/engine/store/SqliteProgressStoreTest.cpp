#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SqliteProgressStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// A second client of the file, as the sqlite3 shell or another tool would be.
class RawDb {
  public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        }
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    sqlite3* handle() { return db_; }

    void exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
        }
        sqlite3_free(error);
    }

    // Every column as text ("NULL" for a null), parameters bound as text.
    Rows rows(const std::string& sql, const std::vector<std::string>& params = {}) {
        sqlite3_stmt* stmt = nullptr;
        Rows out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        for (size_t i = 0; i < params.size(); ++i) {
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(),
                              static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                row.push_back(
                    text != nullptr
                        ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, c)))
                        : "NULL");
            }
            out.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return out;
    }

  private:
    sqlite3* db_ = nullptr;
};

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

fs::path sibling(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

bool logHas(const Log& log, Log::Level level, const std::string& fragment) {
    for (const auto& e : log.entries()) {
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t countLevel(const Log& log, Log::Level level) {
    size_t n = 0;
    for (const auto& e : log.entries()) n += e.level == level ? 1 : 0;
    return n;
}

// Each test gets its own folder; the store's folder inside it does not exist yet, so every
// open also proves the folder is created.
class StoreFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "ridgeline-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        file_ = root_ / "data" / "progress.db";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Puts a file of the test's making where the store looks.
    void placeFile(const std::function<void(const fs::path&)>& make) {
        fs::create_directories(file_.parent_path());
        make(file_);
    }

    std::unique_ptr<SqliteProgressStore> open() { return SqliteProgressStore::open(file_, log_); }

    fs::path kept(int n) const { return sibling(file_, ".damaged-" + std::to_string(n)); }

    fs::path root_;
    fs::path file_;
    Log log_;
};

TEST_F(StoreFileTest, FreshFileReadsZeroForEveryKeyAndOpensSilently) {
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->file(), file_);
    EXPECT_TRUE(fs::is_regular_file(file_));
    for (const char* key : {"opl", "CurrentCash", "Diamond", "AK47", "AK47Texture1", ""}) {
        EXPECT_EQ(store->getInt(key), 0) << key;
        EXPECT_FALSE(store->hasKey(key)) << key;
    }
    EXPECT_TRUE(log_.entries().empty());
}

struct KeyValue {
    std::string key;
    int32_t value;
};

// Keys that would break SQL built from strings, an empty key, bytes beyond ASCII, a NUL
// inside a key; values at both ends of the range; a written 0, which must count as present.
const std::vector<KeyValue> kAwkwardPairs = {
    {"opl", 3},
    {"CurrentCash", std::numeric_limits<int32_t>::max()},
    {"Diamond", std::numeric_limits<int32_t>::min()},
    {"SetRewardOnce", 0},
    {"it's \"quoted\"; DROP TABLE progress; --", 7},
    {"", 11},
    {"Gewehr \xc3\xbc 98", 12},
    {std::string("a\0b", 3), 13},
};

TEST_F(StoreFileTest, ValuesRoundTripAndSurviveReopening) {
    {
        auto store = open();
        store->setInt("opl", 1);  // overwritten below: the last write wins
        for (const auto& [key, value] : kAwkwardPairs) store->setInt(key, value);
        store->setInt(std::string_view(), 11);  // the same key as "", not a row without a key
        for (const auto& [key, value] : kAwkwardPairs) {
            EXPECT_EQ(store->getInt(key), value) << key;
            EXPECT_TRUE(store->hasKey(key)) << key;
        }
    }
    auto reopened = open();
    for (const auto& [key, value] : kAwkwardPairs) {
        EXPECT_EQ(reopened->getInt(key), value) << key;
        EXPECT_TRUE(reopened->hasKey(key)) << key;
    }
    EXPECT_EQ(reopened->getInt(std::string("a", 1)), 0);  // the NUL was not a terminator
    EXPECT_TRUE(log_.entries().empty());

    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT count(*) FROM progress"),
              (Rows{{std::to_string(kAwkwardPairs.size())}}));
}

TEST_F(StoreFileTest, InMemoryStoreRoundTripsWithoutAFile) {
    auto store = SqliteProgressStore::openInMemory(log_);
    EXPECT_FALSE(store->persistent());
    for (const auto& [key, value] : kAwkwardPairs) store->setInt(key, value);
    for (const auto& [key, value] : kAwkwardPairs) EXPECT_EQ(store->getInt(key), value) << key;
    EXPECT_TRUE(log_.entries().empty());
}

// Other tools read the file with the sqlite3 shell while the game runs, so the layout and
// the committed rows must be visible from a separate connection straight after the write.
TEST_F(StoreFileTest, FileHoldsOnlyTheProgressTableReadableByOtherClients) {
    auto store = open();
    store->setInt("CurrentCash", 1234);

    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_schema WHERE type = 'table'"),
              (Rows{{"progress"}}));
    EXPECT_EQ(
        raw.rows("SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('progress')"),
        (Rows{{"key", "TEXT", "0", "1"}, {"value", "INTEGER", "1", "0"}}));
    EXPECT_EQ(raw.rows("SELECT value, typeof(value) FROM progress WHERE key = ?1", {"CurrentCash"}),
              (Rows{{"1234", "integer"}}));
    EXPECT_EQ(raw.rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
}

TEST_F(StoreFileTest, WriteSurvivesTheProcessBeingKilledRightAfterIt) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Log childLog;
        auto store = SqliteProgressStore::open(file_, childLog);
        store->setInt("CurrentCash", 100);
        store->setInt("CurrentCash", 1850);
        store->setInt("opl", 6);
        raise(SIGKILL);
        _exit(1);  // only reached if the kill failed; the parent then reports it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto store = open();
    EXPECT_EQ(store->getInt("CurrentCash"), 1850);
    EXPECT_EQ(store->getInt("opl"), 6);
}

struct StoredValueCase {
    const char* name;
    const char* sqlValue;  // as another tool might have written it
    int32_t read;
    bool warns;
};

void PrintTo(const StoredValueCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredValueTest : public StoreFileTest,
                        public testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValueTest, IsReadSaturatedAndLeftInTheFile) {
    const auto& c = GetParam();
    placeFile([&](const fs::path& file) {
        RawDb raw(file);
        raw.exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        raw.exec(std::string("INSERT INTO progress VALUES('CurrentCash', ") + c.sqlValue + ")");
    });
    auto store = open();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("CurrentCash"), c.read);
    EXPECT_EQ(logHas(log_, Log::Level::Warning, "\"CurrentCash\""), c.warns);
    EXPECT_EQ(countLevel(log_, Log::Level::Error), 0u);
    EXPECT_FALSE(fs::exists(kept(1)));

    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT quote(value) FROM progress"), (Rows{{c.sqlValue}}));
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueTest,
    testing::Values(StoredValueCase{"InRange", "-250", -250, false},
                    StoredValueCase{"AboveInt32", "9999999999", 2147483647, true},
                    StoredValueCase{"BelowInt32", "-9999999999", -2147483647 - 1, true},
                    StoredValueCase{"Real", "2.75", 2, true},
                    StoredValueCase{"Text", "'lots'", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Files the store must not use. Each is kept, byte for byte, beside a fresh store.
struct UnusableFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const UnusableFileCase& c, std::ostream* os) {
    *os << c.name;
}

void makeWithSql(const fs::path& file, const std::string& sql) {
    RawDb raw(file);
    raw.exec(sql);
}

std::function<void(const fs::path&)> withSql(std::string sql) {
    return [sql](const fs::path& file) { makeWithSql(file, sql); };
}

// A real store whose pages were later overwritten, as a failing disk would leave it.
void makeDamagedPages(const fs::path& file) {
    makeWithSql(file,
                "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                "INSERT INTO progress SELECT printf('Gun%04dSelectedTexturePref', i), i FROM n;");
    std::string bytes = readBytes(file);
    ASSERT_GT(bytes.size(), 4u * 4096);
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xa5');
    writeBytes(file, bytes);
}

class UnusableFileTest : public StoreFileTest,
                         public testing::WithParamInterface<UnusableFileCase> {};

TEST_P(UnusableFileTest, IsKeptBesideAFreshStore) {
    placeFile(GetParam().make);
    const std::string before = readBytes(file_);

    testing::internal::CaptureStderr();
    auto store = open();
    const std::string err = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(fs::exists(kept(1)));
    EXPECT_EQ(readBytes(kept(1)), before);
    EXPECT_FALSE(fs::exists(kept(2)));

    // One line, in the log and on stderr, that tells the player where both files are.
    ASSERT_EQ(countLevel(log_, Log::Level::Error), 1u);
    const std::string& line = log_.entries().back().text;
    EXPECT_NE(line.find(file_.string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(kept(1).string()), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(err.find(line), std::string::npos) << err;

    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->getInt("Gun0001SelectedTexturePref"), 0);
    store->setInt("opl", 2);
    store.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("opl"), 2);
    EXPECT_EQ(countLevel(log_, Log::Level::Error), 1u);  // the fresh file is used quietly
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    testing::Values(
        UnusableFileCase{"GarbageBytes",
                         [](const fs::path& f) {
                             std::string bytes(8192, '\0');
                             for (size_t i = 0; i < bytes.size(); ++i) {
                                 bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
                             }
                             writeBytes(f, bytes);
                         }},
        UnusableFileCase{"TextFile",
                         [](const fs::path& f) { writeBytes(f, "CurrentCash=500\nopl=3\n"); }},
        UnusableFileCase{"DamagedPages", makeDamagedPages},
        UnusableFileCase{"ValueColumnText",
                         withSql("CREATE TABLE progress(key TEXT PRIMARY KEY, value TEXT);"
                                 "INSERT INTO progress VALUES('opl', 'three')")},
        UnusableFileCase{"ValueColumnNullable",
                         withSql("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER);"
                                 "INSERT INTO progress VALUES('opl', 3)")},
        UnusableFileCase{"NoPrimaryKey",
                         withSql("CREATE TABLE progress(key TEXT, value INTEGER NOT NULL);"
                                 "INSERT INTO progress VALUES('opl', 3)")},
        UnusableFileCase{"ExtraColumn",
                         withSql("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT "
                                 "NULL, changed INTEGER);"
                                 "INSERT INTO progress VALUES('opl', 3, 0)")},
        UnusableFileCase{"RenamedColumn",
                         withSql("CREATE TABLE progress(name TEXT PRIMARY KEY, value INTEGER NOT "
                                 "NULL);"
                                 "INSERT INTO progress VALUES('opl', 3)")},
        UnusableFileCase{"ProgressIsAView",
                         withSql("CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                                 "CREATE VIEW progress AS SELECT key, value FROM kv;")},
        UnusableFileCase{"SomeoneElsesDatabase",
                         withSql("CREATE TABLE settings(name TEXT, value INTEGER);"
                                 "INSERT INTO settings VALUES('volume', 8)")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, EmptyFileIsAFreshStoreNotADamagedOne) {
    placeFile([](const fs::path& f) { writeBytes(f, ""); });
    auto store = open();
    store->setInt("opl", 4);
    EXPECT_FALSE(fs::exists(kept(1)));
    EXPECT_TRUE(log_.entries().empty());
    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT value FROM progress WHERE key = 'opl'"), (Rows{{"4"}}));
}

// A database's last commits may live only in its -wal file; the kept file is useful only
// when its log moves with it under the matching name.
TEST_F(StoreFileTest, KeptFileTakesItsWriteAheadLogAlong) {
    placeFile([](const fs::path& f) {
        RawDb raw(f);
        raw.exec("CREATE TABLE scores(player TEXT, points INTEGER); PRAGMA journal_mode=WAL");
        sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        raw.exec("INSERT INTO scores VALUES('ana', 7)");
    });
    ASSERT_TRUE(fs::exists(sibling(file_, "-wal")));

    auto store = open();
    store.reset();

    ASSERT_TRUE(fs::exists(kept(1)));
    RawDb raw(kept(1));
    EXPECT_EQ(raw.rows("SELECT points FROM scores WHERE player = 'ana'"), (Rows{{"7"}}));
}

// The main file alone, copied while the store is open, shows what has been folded into it.
class StoreLogTest : public StoreFileTest {
  protected:
    Rows inMainFile(const char* key) {
        const fs::path copy = root_ / ("copy" + std::to_string(++copies_) + ".db");
        fs::copy_file(file_, copy);
        RawDb raw(copy);
        return raw.rows("SELECT value FROM progress WHERE key = ?", {key});
    }
    int copies_ = 0;
};

TEST_F(StoreLogTest, WritesStayInTheLogUntilTidiedBetweenScenes) {
    // Writes never fold the log into the file themselves; the store's worker does, when
    // tidy() asks between scenes.
    auto store = open();
    store->setInt("Marauder", 1);
    store->tidy();  // the fresh table reaches the main file
    store->awaitTidy();
    store->setInt("CurrentCash", 300);
    EXPECT_EQ(inMainFile("CurrentCash"), Rows{}) << "the write is in the log only";
    store->tidy();
    store->awaitTidy();
    EXPECT_EQ(inMainFile("CurrentCash"), (Rows{{"300"}}));
}

TEST_F(StoreLogTest, ALongStayOnOneScreenStillFoldsTheLog) {
    auto store = open();
    store->setInt("Marauder", 1);
    store->tidy();
    store->awaitTidy();
    // No scene switch: the log's own length asks for the fold.
    for (int i = 1; i <= 1500; ++i) store->setInt("Diamond", i);
    store->awaitTidy();
    const Rows folded = inMainFile("Diamond");
    ASSERT_EQ(folded.size(), 1u) << "nothing was folded in 1500 writes";
    EXPECT_GE(std::stoi(folded[0][0]), 900) << "folded long before the log was long";
}

// The log starts over only at a write that finds it wholly folded, which writes coming
// faster than a fold never do; it must still stay bounded.
TEST_F(StoreLogTest, WritesFasterThanTheWorkerFoldsStillKeepTheLogBounded) {
    constexpr int kWrites = 20000;
    auto store = open();
    for (int i = 1; i <= kWrites; ++i) store->setInt("Diamond", i);
    std::error_code ec;
    const auto logBytes = fs::file_size(sibling(file_, "-wal"), ec);
    ASSERT_FALSE(ec) << ec.message();
    // Each write adds a page of 4 KiB to a log that never starts over.
    EXPECT_LT(logBytes, uintmax_t{kWrites} * 4096 * 7 / 10) << "the log grew with every write";
}

TEST_F(StoreLogTest, ACleanExitLeavesTheFileFoldedWithoutItsLog) {
    {
        auto store = open();
        for (int i = 1; i <= 1500; ++i) store->setInt("Diamond", i);
        store->setInt("CurrentCash", 300);
    }
    EXPECT_FALSE(fs::exists(sibling(file_, "-wal")));
    EXPECT_EQ(inMainFile("Diamond"), (Rows{{"1500"}}));
    EXPECT_EQ(inMainFile("CurrentCash"), (Rows{{"300"}}));
}

// A game that dies just after asking for folds keeps every value it committed, and the file
// stays whole, however far the worker got (real processes killed in the middle of a fold:
// KilledWhileWriting).
TEST_F(StoreLogTest, AKillJustAfterAskingForAFoldLosesNothing) {
    for (int writes : {1000, 1001, 1010, 1100, 1500, 3000}) {
        fs::remove_all(file_.parent_path());
        {
            auto store = open();
            for (int i = 1; i <= writes; ++i) store->setInt("Diamond", i);
            store->tidy();
            store->crashAfterWrites(0);
        }
        RawDb raw(file_);
        EXPECT_EQ(raw.rows("PRAGMA integrity_check"), (Rows{{"ok"}})) << writes << " writes";
        EXPECT_EQ(raw.rows("SELECT value FROM progress WHERE key = 'Diamond'"),
                  (Rows{{std::to_string(writes)}}))
            << writes << " writes";
    }
}

TEST_F(StoreFileTest, EachDamagedFileGetsTheFirstFreeName) {
    placeFile([](const fs::path& f) { writeBytes(f, "first"); });
    open().reset();
    // A stray log under the next name makes that name taken too.
    writeBytes(kept(2).string() + "-wal", "stray");
    writeBytes(file_, "second");
    open().reset();

    EXPECT_EQ(readBytes(kept(1)), "first");
    EXPECT_FALSE(fs::exists(kept(2)));
    EXPECT_EQ(readBytes(sibling(kept(2), "-wal")), "stray");
    EXPECT_EQ(readBytes(kept(3)), "second");
}

// Another client holding the lock says nothing about the file's health: keep using it next
// time, and run from memory now.
TEST_F(StoreFileTest, FileLockedByAnotherClientIsLeftAlone) {
    placeFile(
        withSql("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                "INSERT INTO progress VALUES('opl', 4)"));
    {
        RawDb holder(file_);
        holder.exec("BEGIN EXCLUSIVE; UPDATE progress SET value = 5");
        auto store = open();
        EXPECT_FALSE(store->persistent());
        store->setInt("CurrentCash", 10);
        EXPECT_EQ(store->getInt("CurrentCash"), 10);
        EXPECT_TRUE(logHas(log_, Log::Level::Error, file_.string()));
        holder.exec("ROLLBACK");
    }
    EXPECT_FALSE(fs::exists(kept(1)));
    EXPECT_EQ(open()->getInt("opl"), 4);
}

TEST_F(StoreFileTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    writeBytes(root_ / "data", "a file where the folder should be");
    auto store = open();
    EXPECT_FALSE(store->persistent());
    store->setInt("Diamond", 3);
    EXPECT_EQ(store->getInt("Diamond"), 3);
    EXPECT_TRUE(logHas(log_, Log::Level::Error, file_.string()));
    EXPECT_EQ(readBytes(root_ / "data"), "a file where the folder should be");
}

// Makes a file unwritable even for root, who ignores permission bits: the immutable flag.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const fs::path& file) : file_(file) {
        if (geteuid() != 0) {
            done_ = chmod(file.c_str(), 0444) == 0;
            return;
        }
        done_ = setImmutable(true);
    }
    ~ReadOnlyFile() {
        if (done_ && geteuid() == 0) setImmutable(false);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    bool done() const { return done_; }

  private:
    bool setImmutable(bool on) {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    fs::path file_;
    bool done_ = false;
};

TEST_F(StoreFileTest, ReadOnlyFileIsReadButNotReplaced) {
    open()->setInt("opl", 9);
    ReadOnlyFile readOnly(file_);
    if (!readOnly.done()) GTEST_SKIP() << "cannot make a file read-only here";

    auto store = open();
    EXPECT_EQ(store->getInt("opl"), 9);
    EXPECT_FALSE(store->persistent());
    store->setInt("opl", 10);
    EXPECT_EQ(store->getInt("opl"), 10);
    EXPECT_TRUE(logHas(log_, Log::Level::Error, file_.string()));
    EXPECT_FALSE(fs::exists(kept(1)));
    store.reset();

    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT value FROM progress WHERE key = 'opl'"), (Rows{{"9"}}));
}

TEST_F(StoreFileTest, FailedWriteIsLoggedAndTheValueStillRead) {
    auto store = open();
    store->setInt("CurrentCash", 100);
    RawDb(file_).exec("DROP TABLE progress");

    store->setInt("CurrentCash", 250);
    EXPECT_EQ(store->getInt("CurrentCash"), 250);
    EXPECT_TRUE(logHas(log_, Log::Level::Error, "\"CurrentCash\" = 250"));
}

// ---- healthy files the store cannot use now are left exactly as they are ----

// What a store opened by another process saw, in one comparable line.
struct Seen {
    int32_t opl = 0;
    bool persistent = false;
    bool toldWhy = false;       // unsavedReason() is not empty
    size_t errorLines = 0;      // lines of level Error in its log
    bool namedTheFile = false;  // one of them names the file
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "opl " << s.opl << (s.persistent ? ", saving" : ", in memory")
              << (s.toldWhy ? ", told why" : "") << ", " << s.errorLines << " error lines"
              << (s.namedTheFile ? " naming the file" : "");
}

Seen openAndLook(const fs::path& file) {
    Log log;
    auto store = SqliteProgressStore::open(file, log);
    Seen s;
    s.opl = store->getInt("opl");
    s.persistent = store->persistent();
    s.toldWhy = !store->unsavedReason().empty();
    s.errorLines = countLevel(log, Log::Level::Error);
    s.namedTheFile = logHas(log, Log::Level::Error, file.string());
    // The write a player would make next must not reach the file either.
    store->setInt("opl", 77);
    return s;
}

// Opens the store in a child process run as an ordinary user: root ignores file modes, so
// a test run as root switches to nobody, as a player's account would be. Empty when the
// switch is impossible here.
std::optional<Seen> openAsOrdinaryUser(const fs::path& file) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(3);
        }
        const Seen s = openAndLook(file);
        const bool ok = write(pipeFds[1], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
        _exit(ok ? 0 : 4);
    }
    close(pipeFds[1]);
    Seen s;
    const bool got = child > 0 && read(pipeFds[0], &s, sizeof s) == static_cast<ssize_t>(sizeof s);
    close(pipeFds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return s;
}

// Every file in a folder with its bytes, to show that nothing was moved, added or changed.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out[e.path().filename().string()] = readBytes(e.path());
    return out;
}

struct LeftAloneCase {
    const char* name;
    // Shapes the healthy store (holding opl = 9) and its folder.
    std::function<void(const fs::path& file)> arrange;
    bool progressLoaded;  // the other user still sees opl = 9
};

void PrintTo(const LeftAloneCase& c, std::ostream* os) {
    *os << c.name;
}

void healthyWalStore(const fs::path& file, bool keepLog) {
    RawDb raw(file);
    raw.exec(
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
        "INSERT INTO progress VALUES('CurrentCash', 300);");
    // A game killed after its last write leaves that write only in the log.
    if (keepLog) sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    raw.exec("INSERT INTO progress VALUES('opl', 9)");
}

void healthyRollbackStore(const fs::path& file) {
    RawDb raw(file);
    raw.exec(
        "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
        "INSERT INTO progress VALUES('opl', 9);");
}

void modes(const fs::path& p, fs::perms perms) {
    fs::permissions(p, perms, fs::perm_options::replace);
}

constexpr auto kReadOnlyFolder = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;
constexpr auto kReadableFile =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;

class LeftAloneTest : public StoreFileTest, public testing::WithParamInterface<LeftAloneCase> {};

TEST_P(LeftAloneTest, IsNeitherRenamedNorReplacedAndTheGameSaysWhy) {
    fs::create_directories(file_.parent_path());
    modes(root_, kReadOnlyFolder);  // the other user must reach the data dir
    GetParam().arrange(file_);
    modes(file_.parent_path(), kReadOnlyFolder);
    const auto before = folderContents(file_.parent_path());

    const std::optional<Seen> seen = openAsOrdinaryUser(file_);
    if (!seen) GTEST_SKIP() << "cannot run a process as another user here";

    Seen expected;
    expected.opl = GetParam().progressLoaded ? 9 : 0;
    expected.toldWhy = true;
    expected.errorLines = 1;
    expected.namedTheFile = true;
    EXPECT_EQ(*seen, expected);
    EXPECT_EQ(folderContents(file_.parent_path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LeftAloneTest,
    testing::Values(LeftAloneCase{"UnreadableFile",
                                  [](const fs::path& f) {
                                      healthyRollbackStore(f);
                                      modes(f, fs::perms::owner_read | fs::perms::owner_write);
                                  },
                                  false},
                    LeftAloneCase{"WalStoreInReadOnlyFolder",
                                  [](const fs::path& f) {
                                      healthyWalStore(f, false);
                                      modes(f, kReadableFile);
                                  },
                                  true},
                    LeftAloneCase{"WalStoreWithItsLogInReadOnlyFolder",
                                  [](const fs::path& f) {
                                      healthyWalStore(f, true);
                                      for (const char* side : {"", "-wal", "-shm"})
                                          if (fs::exists(sibling(f, side)))
                                              modes(sibling(f, side), kReadableFile);
                                  },
                                  true},
                    LeftAloneCase{"WritableFileInReadOnlyFolder",
                                  [](const fs::path& f) {
                                      healthyRollbackStore(f);
                                      modes(f, fs::perms::all);
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFileTest, DirectoryInItsPlaceIsLeftAlone) {
    placeFile([](const fs::path& f) {
        fs::create_directory(f);
        writeBytes(f / "notes.txt", "mine");
    });
    const Seen seen = openAndLook(file_);
    EXPECT_FALSE(seen.persistent);
    EXPECT_TRUE(seen.toldWhy);
    EXPECT_TRUE(seen.namedTheFile);
    EXPECT_EQ(readBytes(file_ / "notes.txt"), "mine");
    EXPECT_FALSE(fs::exists(kept(1)));
}

// SQLite refuses file names of 512 characters or more. A data dir that deep is the player's
// choice, not a sign of damage.
TEST_F(StoreFileTest, StoreBehindAPathLongerThanSqliteTakesIsLeftAlone) {
    const fs::path shallow = root_ / "s";
    fs::create_directories(shallow);
    healthyRollbackStore(shallow / "progress.db");
    fs::path deep = root_;
    while (deep.string().size() < 600) deep /= std::string(60, 'd');
    fs::create_directories(deep.parent_path());
    fs::rename(shallow, deep);
    const fs::path file = deep / "progress.db";
    const auto before = folderContents(deep);

    const Seen seen = openAndLook(file);
    EXPECT_FALSE(seen.persistent);
    EXPECT_TRUE(seen.toldWhy);
    EXPECT_EQ(seen.errorLines, 1u);
    EXPECT_TRUE(seen.namedTheFile);
    EXPECT_EQ(folderContents(deep), before);
}

// ---- one game at a time on a data dir ----

TEST_F(StoreFileTest, ASecondCopyOnTheSameDataDirReadsButNeverWrites) {
    auto first = open();
    first->setInt("CurrentCash", 300);
    Log secondLog;
    auto second = SqliteProgressStore::open(file_, secondLog);
    EXPECT_EQ(second->getInt("CurrentCash"), 300) << "it sees the progress so far";
    EXPECT_FALSE(second->persistent());
    EXPECT_FALSE(second->unsavedReason().empty());
    EXPECT_TRUE(logHas(secondLog, Log::Level::Error, "another copy"));

    // Both win: only the copy that holds the data dir saves, and it adds to what it saved.
    second->setInt("CurrentCash", second->getInt("CurrentCash") + 300);
    first->setInt("CurrentCash", first->getInt("CurrentCash") + 300);
    second.reset();
    first.reset();
    EXPECT_EQ(open()->getInt("CurrentCash"), 600);
    EXPECT_TRUE(open()->persistent()) << "the data dir is free again once the first quits";
}

// ---- writes that belong together ----

TEST_F(StoreFileTest, ATransactionIsSavedWhenItsOutermostScopeEnds) {
    auto store = open();
    {
        ProgressStore::Transaction outer(*store);
        store->setInt("Marauder", 1);
        {
            ProgressStore::Transaction inner(*store);
            store->setInt("CurrentCash", 100);
        }
        EXPECT_TRUE(RawDb(file_).rows("SELECT key FROM progress").empty())
            << "nothing is saved before the outermost scope ends";
        store->setInt("Diamond", 2);
    }
    RawDb raw(file_);
    EXPECT_EQ(raw.rows("SELECT key, value FROM progress ORDER BY key"),
              (Rows{{"CurrentCash", "100"}, {"Diamond", "2"}, {"Marauder", "1"}}));
}

// A game killed at any write of a transaction, even after its last one, leaves none of it.
TEST_F(StoreFileTest, AKillInsideATransactionLeavesNoneOfIt) {
    for (int crashAt = 0; crashAt <= 3; ++crashAt) {
        fs::remove_all(file_.parent_path());
        open()->setInt("CurrentCash", 500);
        {
            auto store = open();
            store->crashAfterWrites(crashAt);
            ProgressStore::Transaction purchase(*store);
            store->setInt("Marauder", 1);
            store->setInt("CurrentCash", 200);
            store->setInt("Diamond", 1);
            EXPECT_EQ(store->getInt("CurrentCash"), 200) << "the game plays on from memory";
        }
        RawDb raw(file_);
        EXPECT_EQ(raw.rows("SELECT key, value FROM progress ORDER BY key"),
                  (Rows{{"CurrentCash", "500"}}))
            << "killed after " << crashAt << " writes";
    }
}

TEST_F(StoreFileTest, AFailedWriteRollsItsTransactionBack) {
    auto store = open();
    store->setInt("CurrentCash", 500);
    RawDb other(file_);
    other.exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON progress WHEN NEW.key = 'Diamond' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        ProgressStore::Transaction purchase(*store);
        store->setInt("CurrentCash", 200);
        store->setInt("Diamond", 1);
    }
    EXPECT_EQ(store->getInt("Diamond"), 1) << "the game keeps the value until it quits";
    EXPECT_TRUE(logHas(log_, Log::Level::Error, "\"Diamond\" = 1"));
    EXPECT_EQ(other.rows("SELECT value FROM progress WHERE key = 'CurrentCash'"), (Rows{{"500"}}));
}

}  // namespace
}  // namespace engine
