#include "engine/store/CheckpointWorker.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <utility>

namespace engine {

namespace {

// A first open may meet the writer recovering a log a killed game left; waiting for it here
// costs the game nothing.
constexpr int kBusyTimeoutMs = 1000;

}  // namespace

CheckpointWorker::CheckpointWorker(std::filesystem::path file) : file_(std::move(file)) {}

CheckpointWorker::~CheckpointWorker() {
    stop();
}

void CheckpointWorker::ask() {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        ++asked_;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    // Woken outside the lock, the worker does not wake only to wait for it.
    wake_.notify_one();
}

void CheckpointWorker::awaitFolds() {
    std::unique_lock lock(mutex_);
    const long long target = asked_;
    folded_.wait(lock, [&] { return done_ >= target || stopping_; });
}

void CheckpointWorker::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    folded_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::optional<std::string> CheckpointWorker::takeFailure() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void CheckpointWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || asked_ > done_; });
        if (stopping_) break;
        const long long serving = asked_;
        lock.unlock();
        fold();
        lock.lock();
        done_ = serving;
        folded_.notify_all();
    }
    lock.unlock();
    if (db_ != nullptr) {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool CheckpointWorker::connect() {
    if (db_ != nullptr) return true;
    // No mutex: this connection is the thread's alone. No create: the writer made the file.
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string why;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // A connection learns that the file keeps a log only once it has read from it; until
        // then a checkpoint would quietly do nothing.
        const int read = sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        if (read == SQLITE_OK) return true;
        why = sqlite3_errmsg(db_);
    } else {
        why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const std::lock_guard lock(mutex_);
    if (!failure_) {
        failure_ = fmt::format(
            "progress store: cannot open {} to fold its log in ({}); the log "
            "keeps every write and grows until a fold gets through",
            file_.string(), why);
    }
    return false;
}

void CheckpointWorker::fold() {
    if (!connect()) return;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy only means another client (the sqlite3 shell, say) is folding it right now.
    if (rc == SQLITE_OK || rc == SQLITE_BUSY) return;
    const std::lock_guard lock(mutex_);
    if (!failure_) {
        failure_ = fmt::format(
            "progress store: could not fold the log into {} ({}); the log "
            "keeps every write and is folded on a later try",
            file_.string(), sqlite3_errmsg(db_));
    }
}

}  // namespace engine
