#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace engine {

// A worker thread that works out the samples of the clips handed to it, one after another,
// so the first time a sound plays it does not stop the game to be made. A clip the game
// plays before the worker reached it is made there and then (and the worker skips it).
class ClipMaker {
  public:
    ClipMaker();
    // Waits for the clip being made, drops the rest.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    void add(ClipRef clip);
    // Blocks until every clip handed over so far is made (for tests and measurements).
    void waitUntilIdle();
    // Clips the worker has been through (one the game got to first counts too).
    int made() const;

  private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<ClipRef> queue_;
    bool busy_ = false;
    int made_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
