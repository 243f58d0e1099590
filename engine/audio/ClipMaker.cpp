/*
 * Feeds clips from a locked queue to one worker thread, which makes each with the lock released so
 * that add() does not wait for the work.
 */
#include "engine/audio/ClipMaker.h"

namespace engine {

ClipMaker::ClipMaker() : worker_([this] { run(); }) {}

ClipMaker::~ClipMaker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void ClipMaker::add(ClipRef clip) {
    if (!clip) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipMaker::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

int ClipMaker::made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

void ClipMaker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        ClipRef clip = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking: the queue may be empty now, and waitUntilIdle() would otherwise
        // return with this clip unfinished.
        busy_ = true;
        lock.unlock();
        clip->makeAhead();
        lock.lock();
        ++made_;
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine
