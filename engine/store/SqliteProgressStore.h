#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/store/CheckpointWorker.h"
#include "engine/store/ProgressStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// The progress store on an SQLite file with the one table
//     progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL)
// which other tools read with the sqlite3 command line, so its layout must not change.
//
// Each write is an upsert committed on its own (WAL journal, synchronous=NORMAL), so a
// value survives the process being killed right after setInt returns; writes inside a
// Transaction are committed together when it ends. The log is folded back into the file on
// a worker (CheckpointWorker) and by the last close on a clean exit; only writes that keep
// coming faster than the worker can fold (thousands back to back) fold the rest themselves,
// so the log stays bounded. Reads
// are served from a cache filled at open and written through on every set, because the game reads
// keys every frame and a query costs far more than a hash lookup.
//
// Opening never fails. Only a file that is really damaged (not a database, failing its
// integrity check, or holding someone else's tables) is renamed aside (progress.db.damaged-N,
// with its -wal and -shm) and a fresh one started. Any other trouble (a file the player may
// not read or write, a read-only folder, a path too long, another copy of the game holding
// the data dir) leaves the file exactly as it is: the store then plays from memory, with the
// file's progress loaded when it can be read, and unsavedReason() says why. Each such event
// is one line on stderr and in the log, naming the files. The Log passed in must outlive the
// store.
class SqliteProgressStore final : public ProgressStore {
  public:
    // Creates the file's folder when needed.
    static std::unique_ptr<SqliteProgressStore> open(const std::filesystem::path& file, Log& log);
    // Nothing outlives the store: for tests and as the fallback when no file can be used.
    static std::unique_ptr<SqliteProgressStore> openInMemory(Log& log);

    ~SqliteProgressStore() override;
    SqliteProgressStore(const SqliteProgressStore&) = delete;
    SqliteProgressStore& operator=(const SqliteProgressStore&) = delete;

    int32_t getInt(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    std::string_view unsavedReason() const override;
    // Asks for the write-ahead log to be folded into the file, on a worker thread of the
    // store's own, and returns at once (a log of a thousand pages asks by itself).
    void tidy() override;
    // Waits until every fold asked for so far is done: for tests and benchmarks, which look
    // at the file; the game never needs to.
    void awaitTidy();

    // For tests of what a killed game leaves behind: after `writes` more saved values the
    // store behaves as if its process died there (0: at once). Nothing uncommitted reaches
    // the file and nothing later is written; reads still answer from memory.
    void crashAfterWrites(int writes);

    // The file writes go to; empty when they last only as long as the process.
    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return !file_.empty(); }

    // Lets the cache be searched with a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, int32_t, KeyHash, std::equal_to<>>;

  protected:
    void beginWrites() override;
    void endWrites() override;

  private:
    // Takes ownership of db and upsert; either may be null (then writes stay in the cache).
    // A store whose file keeps a write-ahead log folds it on a worker.
    SqliteProgressStore(sqlite3* db, sqlite3_stmt* upsert, Cache cache, std::filesystem::path file,
                        bool keepsALog, Log& log);
    // A store that saves nothing, holding what could be read; says why in one line.
    static std::unique_ptr<SqliteProgressStore> inMemory(Cache cache, std::string unsavedReason,
                                                         const std::string& message, Log& log);
    void dropConnection();
    static int onCommit(void* self, sqlite3* db, const char* schema, int pagesInLog);
    void reportFoldFailure();
    void foldIfTheWorkerCannot();

    sqlite3* db_;
    sqlite3_stmt* upsert_;
    Cache cache_;
    std::filesystem::path file_;
    Log& log_;
    std::string unsavedReason_;
    int folderLock_ = -1;  // held while this store may write the data dir
    int batchDepth_ = 0;
    // Null for a store without a log to fold (in memory, or a file without a write-ahead log).
    std::unique_ptr<CheckpointWorker> folder_;
    bool foldFailureReported_ = false;
    bool committedSinceAsk_ = false;
    bool foldHere_ = false;     // the log outgrew what the worker can keep up with
    bool batchOpen_ = false;    // a transaction is open in the database
    bool batchFailed_ = false;  // a write of the open transaction failed: it is rolled back
    int writesUntilCrash_ = 0;
};

}  // namespace engine
