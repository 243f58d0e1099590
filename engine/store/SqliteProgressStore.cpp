#include "engine/store/SqliteProgressStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OneLine.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO progress(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Another process (a second game, the sqlite3 shell) may hold the lock for a moment;
// waiting a little beats treating a healthy file as unusable.
constexpr int kBusyTimeoutMs = 1000;

// Side files SQLite keeps next to the database; a kept file needs them beside it under the
// matching name, or its last committed writes would be missing when someone opens it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// Why a file could not be used, as far as the decision "keep it aside or not" needs it.
// Only the file's own content can prove it damaged; a refused open, a full disk, a lock, a
// path too long or a folder we may not write says nothing about the progress inside.
enum class Failure {
    None,
    Unavailable,  // cannot be opened or written now: the file is left exactly as it is
    Damaged,      // not a database, failing its integrity check, or laid out as someone else's
};

struct Attempt {
    Db db;
    Stmt upsert;
    SqliteProgressStore::Cache cache;
    std::vector<std::string> warnings;  // only worth showing when the file is then used
    bool readOnly = false;
    bool keepsALog = false;  // journal mode WAL: its log is folded back by a worker
    Failure failure = Failure::None;
    std::string reason;

    bool ok() const { return failure == Failure::None; }
};

bool fail(Attempt& a, int rc, std::string reason) {
    const int primary = rc & 0xff;
    a.failure = (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT)
                    ? Failure::Damaged
                    : Failure::Unavailable;
    a.reason = std::move(reason);
    a.upsert.reset();
    // Closing would otherwise checkpoint a WAL into a file we are about to keep as found.
    if (a.db) sqlite3_db_config(a.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    a.db.reset();
    return false;
}

// SQLite's message, with what the system said when that is the real cause ("unable to open
// database file" alone does not tell a player to look at the folder's permissions).
bool failWithDbError(Attempt& a, int rc) {
    std::string message = a.db ? sqlite3_errmsg(a.db.get()) : sqlite3_errstr(rc);
    const int err = a.db ? sqlite3_system_errno(a.db.get()) : 0;
    if (err != 0) message += fmt::format(": {}", std::strerror(err));
    return fail(a, rc, std::move(message));
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Steps a statement without parameters to the end, handing each row to onRow.
template <class OnRow>
int eachRow(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Stmt stmt(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int execute(sqlite3* db, const char* sql) {
    return eachRow(db, sql, [](sqlite3_stmt*) {});
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A quick check reads every page, so damage anywhere shows up now, while the file can still
// be kept aside, rather than as a failing write in the middle of a mission.
bool checkIntegrity(Attempt& a) {
    std::string verdict;
    const int rc = eachRow(a.db.get(), "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (verdict.empty()) verdict = columnText(s, 0);
    });
    if (rc != SQLITE_OK) return failWithDbError(a, rc);
    if (verdict != "ok") return fail(a, SQLITE_CORRUPT, "damaged: " + verdict);
    return true;
}

struct Column {
    std::string name;
    std::string type;
    bool notNull;
    int primaryKeyPart;
};

std::string describe(const std::vector<Column>& columns) {
    std::string out;
    for (const auto& c : columns) {
        if (!out.empty()) out += ", ";
        out += c.name;
        if (!c.type.empty()) out += " " + c.type;
        if (c.primaryKeyPart > 0) out += " PRIMARY KEY";
        if (c.notNull) out += " NOT NULL";
    }
    return out;
}

bool isOurLayout(const std::vector<Column>& c) {
    return c.size() == 2 && equalsIgnoringCase(c[0].name, "key") &&
           equalsIgnoringCase(c[0].type, "TEXT") && c[0].primaryKeyPart == 1 &&
           equalsIgnoringCase(c[1].name, "value") && equalsIgnoringCase(c[1].type, "INTEGER") &&
           c[1].notNull && c[1].primaryKeyPart == 0;
}

// Our table is there, or the database is still empty (then tableMissing is set). Any other
// database is someone else's: writing our table into it would hide it from its owner.
// Extra tables beside a correct progress table are tolerated; nothing of ours uses them.
bool checkLayout(Attempt& a, bool& tableMissing) {
    sqlite3* db = a.db.get();
    std::optional<std::string> kind;
    int rc = eachRow(db, "SELECT type FROM sqlite_schema WHERE name = 'progress' COLLATE NOCASE",
                     [&](sqlite3_stmt* s) { kind = columnText(s, 0); });
    if (rc != SQLITE_OK) return failWithDbError(a, rc);

    tableMissing = !kind;
    if (!kind) {
        int tables = 0;
        rc = eachRow(db,
                     "SELECT count(*) FROM sqlite_schema "
                     "WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                     [&](sqlite3_stmt* s) { tables = sqlite3_column_int(s, 0); });
        if (rc != SQLITE_OK) return failWithDbError(a, rc);
        if (tables > 0) {
            return fail(a, SQLITE_FORMAT, "it holds other tables but no progress table");
        }
        return true;
    }
    if (*kind != "table") {
        return fail(a, SQLITE_FORMAT, "its progress is a " + *kind + ", not a table");
    }

    std::vector<Column> columns;
    rc = eachRow(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('progress')",
                 [&](sqlite3_stmt* s) {
                     columns.push_back({columnText(s, 0), columnText(s, 1),
                                        sqlite3_column_int(s, 2) != 0, sqlite3_column_int(s, 3)});
                 });
    if (rc != SQLITE_OK) return failWithDbError(a, rc);
    if (!isOurLayout(columns)) {
        return fail(a, SQLITE_FORMAT,
                    "its progress table has the columns (" + describe(columns) +
                        ") instead of (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    }
    return true;
}

int32_t saturate(sqlite3_int64 v) {
    return static_cast<int32_t>(std::clamp<sqlite3_int64>(v, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
}

// Values another tool wrote outside what the game can hold are read saturated, not refused:
// the game uses store values as they come, and the file keeps them until the key is written.
bool loadCache(Attempt& a) {
    const int rc = eachRow(a.db.get(), "SELECT key, value FROM progress", [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) {
            a.warnings.push_back("progress store: ignored a row without a key");
            return;
        }
        std::string key = columnText(s, 0);
        const int type = sqlite3_column_type(s, 1);
        const sqlite3_int64 stored = sqlite3_column_int64(s, 1);
        const int32_t value = saturate(stored);
        if (type != SQLITE_INTEGER) {
            a.warnings.push_back(fmt::format(
                "progress store: key \"{}\" holds a value that is not an integer; read as {}", key,
                value));
        } else if (value != stored) {
            a.warnings.push_back(fmt::format(
                "progress store: key \"{}\" holds {}, outside the 32-bit range; read as {}", key,
                stored, value));
        }
        a.cache.insert_or_assign(std::move(key), value);
    });
    if (rc != SQLITE_OK) return failWithDbError(a, rc);
    return true;
}

enum class Access {
    Write,          // the normal case: read, then write every change
    Read,           // only to show what the file holds; it is never written
    ReadImmutable,  // as Read, for a file in a folder where SQLite cannot keep its side files
};

// Where SQLite is told to open a file for this access. The immutable form is a URI, in which
// the characters URIs reserve must be escaped.
std::string openName(const std::string& name, Access access) {
    if (access != Access::ReadImmutable) return name;
    std::string uri = "file:";
    for (const unsigned char c : name) {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

int openFlags(Access access) {
    // No mutex: only the main thread touches the store.
    switch (access) {
        case Access::Write:
            return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        case Access::Read:
            return SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
        case Access::ReadImmutable:
            return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    }
    return 0;
}

// Reads are checked before anything is written, so a file that turns out not to be ours is
// kept exactly as it was found.
Attempt tryOpen(const std::string& name, bool inMemory, Access access = Access::Write) {
    Attempt a;
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(openName(name, access).c_str(), &raw, openFlags(access), nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) {
        failWithDbError(a, rc);
        return a;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    a.readOnly = access != Access::Write || sqlite3_db_readonly(raw, "main") == 1;

    bool tableMissing = false;
    if (!checkIntegrity(a) || !checkLayout(a, tableMissing)) return a;
    if (!tableMissing && !loadCache(a)) return a;
    if (a.readOnly) return a;

    if (!inMemory) {
        std::string mode;
        const int jrc = eachRow(raw, "PRAGMA journal_mode=WAL",
                                [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
        if (jrc != SQLITE_OK) {
            failWithDbError(a, jrc);
            return a;
        }
        // Some file systems cannot share memory between processes; the rollback journal is
        // slower per write but just as safe against a killed process.
        a.keepsALog = equalsIgnoringCase(mode, "wal");
        if (!a.keepsALog) {
            a.warnings.push_back(fmt::format(
                "progress store: {} cannot use a write-ahead log (journal mode is {}); saving is "
                "slower",
                name, mode));
        }
        // Folding the log back into the file costs milliseconds now and then; a worker of the
        // store's own does it, asked between scenes (tidy) or when the log grows long. A
        // build of SQLite without threads keeps its own fold inside the writes.
        if (sqlite3_threadsafe() != 0) sqlite3_wal_autocheckpoint(raw, 0);
        a.keepsALog = a.keepsALog && sqlite3_threadsafe() != 0;
    }
    // NORMAL is enough to survive a killed process; FULL would only add safety against
    // power loss at six times the cost of every write.
    int src = execute(raw, "PRAGMA synchronous=NORMAL");
    if (src == SQLITE_OK && tableMissing) src = execute(raw, kCreateTable);
    if (src != SQLITE_OK) {
        failWithDbError(a, src);
        return a;
    }

    sqlite3_stmt* upsert = nullptr;
    const int prc =
        sqlite3_prepare_v3(raw, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    a.upsert.reset(upsert);
    if (prc != SQLITE_OK) failWithDbError(a, prc);
    return a;
}

bool isThere(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

// The first progress.db.damaged-N that is free together with all its side files, so an
// older kept file is never overwritten.
fs::path freeKeptName(const fs::path& file) {
    for (int n = 1;; ++n) {
        const fs::path candidate = withSuffix(file, fmt::format(".damaged-{}", n));
        bool taken = isThere(candidate);
        for (const char* side : kSideSuffixes) {
            taken = taken || isThere(withSuffix(candidate, side));
        }
        if (!taken) return candidate;
    }
}

// Moves the file and its side files aside; the reason when that failed.
std::optional<std::string> moveAside(const fs::path& file, const fs::path& kept) {
    std::error_code ec;
    fs::rename(file, kept, ec);
    if (ec) return fmt::format("could not rename it to {}: {}", kept.string(), ec.message());
    for (const char* side : kSideSuffixes) {
        const fs::path from = withSuffix(file, side);
        if (!isThere(from)) continue;
        const fs::path to = withSuffix(kept, side);
        fs::rename(from, to, ec);
        // A fresh database must not start beside the old log: SQLite would discard it.
        if (ec) {
            return fmt::format("could not rename {} to {}: {}", from.string(), to.string(),
                               ec.message());
        }
    }
    return std::nullopt;
}

// SQLite's own texts may span lines (an integrity report does): its breaks become spaces,
// and anything else a file name may hold is escaped, so one message stays one line.
std::string singleLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return oneLine(text);
}

void note(Log& log, Log::Level level, const std::string& message) {
    log.write(level, singleLine(message));
}

// What the player must hear about even when nobody reads the log.
void report(Log& log, Log::Level level, const std::string& message) {
    note(log, level, message);
    // The log may already echo its warnings to stderr; say it once.
    if (!log.echoesToStderr()) std::cerr << "ridgeline: " << singleLine(message) << '\n';
}

// One game at a time writes a data dir. Two copies that both wrote would each overwrite the
// other's counters with values they cached at open (two wins would pay once), so the second
// copy is told so and plays from memory. The lock is on the folder, not the database file:
// closing any other descriptor of that file would drop SQLite's own locks on it.
// Returns -1 when the folder cannot be locked at all (then nothing is excluded).
int lockFolder(const fs::path& folder, bool& heldElsewhere) {
    heldElsewhere = false;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}

// What a file that cannot be written still holds, so the player at least sees his progress.
// Tried as SQLite normally reads, then as an immutable file for a write-ahead log in a folder
// where the log's side files cannot be made.
std::optional<SqliteProgressStore::Cache> readWhatItHolds(const fs::path& file) {
    if (!isThere(file)) return std::nullopt;
    for (const Access access : {Access::Read, Access::ReadImmutable}) {
        Attempt a = tryOpen(file.string(), false, access);
        if (a.ok()) return std::move(a.cache);
    }
    return std::nullopt;
}

// The longest file name SQLite takes; a data dir deeper than that cannot hold its database.
size_t longestPathSqliteTakes() {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs != nullptr ? static_cast<size_t>(vfs->mxPathname) : 512;
}

}  // namespace

SqliteProgressStore::SqliteProgressStore(sqlite3* db, sqlite3_stmt* upsert, Cache cache,
                                         fs::path file, bool keepsALog, Log& log)
    : db_(db), upsert_(upsert), cache_(std::move(cache)), file_(std::move(file)), log_(log) {
    if (db_ == nullptr || file_.empty() || !keepsALog) return;
    folder_ = std::make_unique<CheckpointWorker>(file_);
    sqlite3_wal_hook(db_, &SqliteProgressStore::onCommit, this);
}

SqliteProgressStore::~SqliteProgressStore() {
    // The worker and its connection go first: the writer's close is then the last one, and
    // folds what is left so a clean exit leaves the file whole without its log.
    folder_.reset();
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
    if (folderLock_ >= 0) ::close(folderLock_);
}

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::inMemory(Cache cache,
                                                                   std::string unsavedReason,
                                                                   const std::string& message,
                                                                   Log& log) {
    report(log, Log::Level::Error, message);
    auto store = openInMemory(log);
    store->cache_ = std::move(cache);
    store->unsavedReason_ = std::move(unsavedReason);
    return store;
}

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::openInMemory(Log& log) {
    Attempt a = tryOpen(":memory:", true);
    // Without SQLite at all the cache alone still gives the game a working store.
    if (!a.ok()) {
        note(log, Log::Level::Error,
             "progress store: no in-memory database (" + a.reason + "); using a plain map");
    }
    return std::unique_ptr<SqliteProgressStore>(new SqliteProgressStore(
        a.db.release(), a.upsert.release(), std::move(a.cache), {}, false, log));
}

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::open(const fs::path& requested,
                                                               Log& log) {
    std::error_code ec;
    fs::path file = fs::absolute(requested, ec);
    if (ec) file = requested;
    const std::string name = file.string();

    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return inMemory({}, "its folder cannot be made",
                            fmt::format("progress store: cannot create the folder of {} ({}); "
                                        "progress will not be saved",
                                        name, ec.message()),
                            log);
        }
    }

    bool heldElsewhere = false;
    const int folderLock = lockFolder(file.parent_path(), heldElsewhere);
    if (heldElsewhere) {
        return inMemory(readWhatItHolds(file).value_or(Cache{}),
                        "another copy of the game is using it",
                        fmt::format("progress store: another copy of the game is using {}; its "
                                    "progress is loaded but this copy will not save any",
                                    name),
                        log);
    }
    auto locked = [folderLock](std::unique_ptr<SqliteProgressStore> store) {
        store->folderLock_ = folderLock;
        return store;
    };
    auto unlock = [folderLock] {
        if (folderLock >= 0) ::close(folderLock);
    };

    if (name.size() >= longestPathSqliteTakes()) {
        unlock();
        return inMemory({}, "its folder's path is too long",
                        fmt::format("progress store: cannot use {} (its path is {} characters, "
                                    "SQLite takes fewer than {}); progress will not be saved",
                                    name, name.size(), longestPathSqliteTakes()),
                        log);
    }

    const bool existed = isThere(file);
    Attempt a = tryOpen(name, false);
    if (a.ok() && a.readOnly) {
        unlock();
        for (const auto& w : a.warnings) note(log, Log::Level::Warning, w);
        return inMemory(std::move(a.cache), "the file is read-only",
                        fmt::format("progress store: {} is read-only; its progress is loaded but "
                                    "changes will last only until the game quits",
                                    name),
                        log);
    }
    if (a.ok()) {
        for (const auto& w : a.warnings) note(log, Log::Level::Warning, w);
        return locked(std::unique_ptr<SqliteProgressStore>(new SqliteProgressStore(
            a.db.release(), a.upsert.release(), std::move(a.cache), file, a.keepsALog, log)));
    }
    const bool isFile = fs::is_regular_file(file, ec);
    if (!existed || !isFile || a.failure != Failure::Damaged) {
        unlock();
        std::optional<Cache> held = readWhatItHolds(file);
        const bool loaded = held.has_value();
        return inMemory(std::move(held).value_or(Cache{}), "it cannot be written",
                        fmt::format("progress store: cannot save to {} ({}); {}", name, a.reason,
                                    loaded ? "its progress is loaded but changes will last only "
                                             "until the game quits"
                                           : "it is left as it is and progress will not be saved"),
                        log);
    }

    const fs::path kept = freeKeptName(file);
    if (auto why = moveAside(file, kept)) {
        unlock();
        return inMemory({}, "it is damaged and cannot be moved aside",
                        fmt::format("progress store: cannot use {} ({}) and {}; progress will not "
                                    "be saved",
                                    name, a.reason, *why),
                        log);
    }
    Attempt fresh = tryOpen(name, false);
    if (!fresh.ok() || fresh.readOnly) {
        unlock();
        return inMemory(
            {}, "a fresh file cannot be started",
            fmt::format("progress store: cannot use {} ({}); kept it as {}, but a fresh "
                        "store could not be started there ({}); progress will not be "
                        "saved",
                        name, a.reason, kept.string(), fresh.ok() ? "read-only" : fresh.reason),
            log);
    }
    report(
        log, Log::Level::Error,
        fmt::format("progress store: cannot use {} ({}); kept it as {} and started a fresh store",
                    name, a.reason, kept.string()));
    return locked(std::unique_ptr<SqliteProgressStore>(
        new SqliteProgressStore(fresh.db.release(), fresh.upsert.release(), std::move(fresh.cache),
                                file, fresh.keepsALog, log)));
}

int32_t SqliteProgressStore::getInt(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? 0 : it->second;
}

bool SqliteProgressStore::hasKey(std::string_view key) const {
    return cache_.contains(key);
}

std::string_view SqliteProgressStore::unsavedReason() const {
    return unsavedReason_;
}

void SqliteProgressStore::setInt(std::string_view key, int32_t value) {
    if (const auto it = cache_.find(key); it != cache_.end()) {
        it->second = value;
    } else {
        cache_.emplace(std::string(key), value);
    }
    if (upsert_ == nullptr || batchFailed_) return;

    // An empty view may carry a null pointer, which SQLite would bind as NULL, not "".
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text(upsert_, 1, text, static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) {
        note(log_, Log::Level::Error,
             fmt::format("progress store: could not save \"{}\" = {} to {} ({}); the game keeps "
                         "the value until it quits",
                         key, value, file_.empty() ? std::string(":memory:") : file_.string(),
                         sqlite3_errmsg(db_)));
        // The rest of a batch must not be saved without this part of it.
        if (batchDepth_ > 0) batchFailed_ = true;
        return;
    }
    if (writesUntilCrash_ > 0 && --writesUntilCrash_ == 0) dropConnection();
    foldIfTheWorkerCannot();
}

int SqliteProgressStore::onCommit(void* self, sqlite3*, const char*, int pagesInLog) {
    // The log must not grow without end in a long stay on one screen; SQLite's own threshold.
    constexpr int kPagesBeforeFold = 1000;
    // The log starts again from its beginning only at a write that finds it wholly folded.
    // Writes that keep coming faster than a fold takes (its two syncs) never find that, so
    // past this length the writer folds the rest itself: a stall, but only where the worker
    // cannot keep up, and the log stays bounded.
    constexpr int kPagesTheWorkerCannotCatchUp = 4 * kPagesBeforeFold;
    auto* store = static_cast<SqliteProgressStore*>(self);
    store->committedSinceAsk_ = true;
    if (pagesInLog >= kPagesTheWorkerCannotCatchUp) {
        store->foldHere_ = true;
    } else if (pagesInLog >= kPagesBeforeFold && store->folder_) {
        store->folder_->ask();
        store->committedSinceAsk_ = false;
    }
    return SQLITE_OK;
}

void SqliteProgressStore::foldIfTheWorkerCannot() {
    // Done once the write's statement is finished, outside SQLite's commit callback.
    if (!foldHere_ || db_ == nullptr || batchDepth_ > 0) return;
    foldHere_ = false;
    // Full: waits for a fold the worker has in hand rather than giving up, so this one reaches
    // the log's end and the next write starts it over. The stall is taken only here, where the
    // worker has already fallen behind.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
}

void SqliteProgressStore::tidy() {
    // Nothing new to fold: a run that only reads (the splash, the menus) never starts the
    // worker at all.
    if (!folder_ || !committedSinceAsk_) return;
    folder_->ask();
    committedSinceAsk_ = false;
    reportFoldFailure();
}

void SqliteProgressStore::awaitTidy() {
    if (!folder_) return;
    folder_->awaitFolds();
    reportFoldFailure();
}

void SqliteProgressStore::reportFoldFailure() {
    // The game's log belongs to this thread, so the worker hands its trouble over to be said
    // here, once: a fold that fails only leaves the write-ahead log longer, nothing is lost.
    auto failure = folder_->takeFailure();
    if (!failure || foldFailureReported_) return;
    foldFailureReported_ = true;
    note(log_, Log::Level::Warning, *failure);
}

void SqliteProgressStore::beginWrites() {
    if (batchDepth_++ > 0 || db_ == nullptr) return;
    // IMMEDIATE takes the write lock now, so no other client can slip a write in between.
    const int rc = execute(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        note(log_, Log::Level::Error,
             fmt::format("progress store: could not start saving to {} ({}); the game keeps the "
                         "values until it quits",
                         file_.empty() ? std::string(":memory:") : file_.string(),
                         sqlite3_errmsg(db_)));
        batchFailed_ = true;
        batchOpen_ = false;
        return;
    }
    batchOpen_ = true;
}

void SqliteProgressStore::endWrites() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    const bool failed = batchFailed_;
    batchFailed_ = false;
    if (db_ == nullptr || !batchOpen_) return;
    batchOpen_ = false;
    if (failed) {
        execute(db_, "ROLLBACK");
        return;
    }
    if (execute(db_, "COMMIT") != SQLITE_OK) {
        note(log_, Log::Level::Error,
             fmt::format("progress store: could not save to {} ({}); the game keeps the values "
                         "until it quits",
                         file_.empty() ? std::string(":memory:") : file_.string(),
                         sqlite3_errmsg(db_)));
        execute(db_, "ROLLBACK");
    }
    foldIfTheWorkerCannot();
}

void SqliteProgressStore::crashAfterWrites(int writes) {
    writesUntilCrash_ = std::max(writes, 0);
    if (writes == 0) dropConnection();
}

void SqliteProgressStore::dropConnection() {
    // What a killed process leaves: whatever was not committed never reaches the file. Closing
    // with a batch open rolls it back, as the next open would after a real kill. A fold in
    // hand finishes first (a killed one would leave the log as the record; either way the
    // file holds every commit), and none runs after.
    folder_.reset();
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    batchOpen_ = false;
}

}  // namespace engine
