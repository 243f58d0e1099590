#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a database's write-ahead log back into its main file on a thread of its own, through
// a connection of its own, so the thread that writes never waits for it: copying a thousand
// writes' pages and syncing the file takes milliseconds, several frames on a busy disk.
//
// The fold is SQLite's passive checkpoint. It copies only what is committed and never blocks
// the writer, and a process killed in the middle of one loses nothing: the log stays the
// record until the main file has every page, and the next open carries on from it.
//
// The thread starts on the first fold asked for, so a store that is only read costs nothing,
// and it is joined before the worker is gone. Its connection never folds on close: the
// writer's own close, the last one, folds whatever is left.
class CheckpointWorker {
  public:
    explicit CheckpointWorker(std::filesystem::path file);
    ~CheckpointWorker();
    CheckpointWorker(const CheckpointWorker&) = delete;
    CheckpointWorker& operator=(const CheckpointWorker&) = delete;

    // Asks for a fold of everything committed so far and returns at once; asks that come
    // while one is waiting or running are served by the next one.
    void ask();
    // Waits until every fold asked for so far has run (for tests and benchmarks; the game
    // never waits).
    void awaitFolds();
    // Stops the thread after the fold in hand, if any; no more folds run after this.
    void stop();

    // What went wrong since the last call, once: the writer reports it on its own thread.
    std::optional<std::string> takeFailure();

  private:
    void run();
    bool connect();
    void fold();

    const std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // the thread's own; touched by nothing else

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable folded_;
    long long asked_ = 0;
    long long done_ = 0;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::thread thread_;
};

}  // namespace engine
