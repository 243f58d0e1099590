#include "engine/store/SqliteProgressStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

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
enum class Failure {
    None,
    Transient,  // locked by another process, or out of memory: the file is probably fine
    Unusable,   // cannot be opened, not a database, damaged or not laid out as ours
};

struct Attempt {
    Db db;
    Stmt upsert;
    SqliteProgressStore::Cache cache;
    std::vector<std::string> warnings;  // only worth showing when the file is then used
    bool readOnly = false;
    Failure failure = Failure::None;
    std::string reason;

    bool ok() const { return failure == Failure::None; }
};

bool fail(Attempt& a, int rc, std::string reason) {
    const int primary = rc & 0xff;
    a.failure = (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM)
                    ? Failure::Transient
                    : Failure::Unusable;
    a.reason = std::move(reason);
    a.upsert.reset();
    // Closing would otherwise checkpoint a WAL into a file we are about to keep as found.
    if (a.db) sqlite3_db_config(a.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    a.db.reset();
    return false;
}

bool failWithDbError(Attempt& a, int rc) {
    std::string message = a.db ? sqlite3_errmsg(a.db.get()) : sqlite3_errstr(rc);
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

// Reads are checked before anything is written, so a file that turns out not to be ours is
// kept exactly as it was found.
Attempt tryOpen(const std::string& name, bool inMemory) {
    Attempt a;
    sqlite3* raw = nullptr;
    // No mutex: only the main thread touches the store.
    const int rc =
        sqlite3_open_v2(name.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    a.db.reset(raw);
    if (rc != SQLITE_OK) {
        failWithDbError(a, rc);
        return a;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    a.readOnly = sqlite3_db_readonly(raw, "main") == 1;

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
        if (!equalsIgnoringCase(mode, "wal")) {
            a.warnings.push_back(fmt::format(
                "progress store: {} cannot use a write-ahead log (journal mode is {}); saving is "
                "slower",
                name, mode));
        }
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

// SQLite's own texts may span lines (an integrity report does); one log entry is one line.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void note(Log& log, Log::Level level, const std::string& message) {
    log.write(level, oneLine(message));
}

// What the player must hear about even when nobody reads the log.
void report(Log& log, Log::Level level, const std::string& message) {
    note(log, level, message);
    // The log may already echo its warnings to stderr; say it once.
    if (!log.echoesToStderr()) std::cerr << "ridgeline: " << oneLine(message) << '\n';
}

}  // namespace

SqliteProgressStore::SqliteProgressStore(sqlite3* db, sqlite3_stmt* upsert, Cache cache,
                                         fs::path file, Log& log)
    : db_(db), upsert_(upsert), cache_(std::move(cache)), file_(std::move(file)), log_(log) {}

SqliteProgressStore::~SqliteProgressStore() {
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

namespace {

std::unique_ptr<SqliteProgressStore> inMemoryFallback(Log& log, const std::string& message) {
    report(log, Log::Level::Error, message + "; progress will last only until the game quits");
    return SqliteProgressStore::openInMemory(log);
}

}  // namespace

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::openInMemory(Log& log) {
    Attempt a = tryOpen(":memory:", true);
    // Without SQLite at all the cache alone still gives the game a working store.
    if (!a.ok()) {
        note(log, Log::Level::Error,
             "progress store: no in-memory database (" + a.reason + "); using a plain map");
    }
    return std::unique_ptr<SqliteProgressStore>(
        new SqliteProgressStore(a.db.release(), a.upsert.release(), std::move(a.cache), {}, log));
}

std::unique_ptr<SqliteProgressStore> SqliteProgressStore::open(const fs::path& requested,
                                                               Log& log) {
    std::error_code ec;
    fs::path file = fs::absolute(requested, ec);
    if (ec) file = requested;

    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return inMemoryFallback(
                log, fmt::format("progress store: cannot create the folder of {} ({})",
                                 file.string(), ec.message()));
        }
    }

    const bool existed = isThere(file);
    Attempt a = tryOpen(file.string(), false);
    if (a.ok() && a.readOnly) {
        // A file someone made read-only is not damaged: show its progress, write nothing.
        report(log, Log::Level::Error,
               fmt::format("progress store: {} is read-only; its progress is loaded but changes "
                           "will last only until the game quits",
                           file.string()));
        for (const auto& w : a.warnings) note(log, Log::Level::Warning, w);
        return std::unique_ptr<SqliteProgressStore>(
            new SqliteProgressStore(nullptr, nullptr, std::move(a.cache), {}, log));
    }
    if (a.ok()) {
        for (const auto& w : a.warnings) note(log, Log::Level::Warning, w);
        return std::unique_ptr<SqliteProgressStore>(new SqliteProgressStore(
            a.db.release(), a.upsert.release(), std::move(a.cache), file, log));
    }
    if (!existed || a.failure == Failure::Transient) {
        return inMemoryFallback(
            log, fmt::format("progress store: cannot use {} ({})", file.string(), a.reason));
    }

    const fs::path kept = freeKeptName(file);
    if (auto why = moveAside(file, kept)) {
        return inMemoryFallback(log, fmt::format("progress store: cannot use {} ({}) and {}",
                                                 file.string(), a.reason, *why));
    }
    Attempt fresh = tryOpen(file.string(), false);
    if (!fresh.ok() || fresh.readOnly) {
        return inMemoryFallback(
            log, fmt::format("progress store: cannot use {} ({}); kept it as {}, but a fresh store "
                             "could not be started there ({})",
                             file.string(), a.reason, kept.string(),
                             fresh.ok() ? "read-only" : fresh.reason));
    }
    report(
        log, Log::Level::Error,
        fmt::format("progress store: cannot use {} ({}); kept it as {} and started a fresh store",
                    file.string(), a.reason, kept.string()));
    return std::unique_ptr<SqliteProgressStore>(new SqliteProgressStore(
        fresh.db.release(), fresh.upsert.release(), std::move(fresh.cache), file, log));
}

int32_t SqliteProgressStore::getInt(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? 0 : it->second;
}

bool SqliteProgressStore::hasKey(std::string_view key) const {
    return cache_.contains(key);
}

void SqliteProgressStore::setInt(std::string_view key, int32_t value) {
    if (const auto it = cache_.find(key); it != cache_.end()) {
        it->second = value;
    } else {
        cache_.emplace(std::string(key), value);
    }
    if (upsert_ == nullptr) return;

    // An empty view may carry a null pointer, which SQLite would bind as NULL, not "".
    const char* text = key.data() != nullptr ? key.data() : "";
    sqlite3_bind_text(upsert_, 1, text, static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        note(log_, Log::Level::Error,
             fmt::format("progress store: could not save \"{}\" = {} to {} ({}); the game keeps "
                         "the value until it quits",
                         key, value, file_.empty() ? std::string(":memory:") : file_.string(),
                         sqlite3_errmsg(db_)));
    }
    sqlite3_reset(upsert_);
}

}  // namespace engine
