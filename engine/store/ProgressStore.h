#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// The game's persistent integer key/value store: everything that outlives the process.
// Game code sees only this interface, so a test can hand a component any store it likes.
// Only the main thread touches it. It never throws and never reports errors to the
// caller: a write that cannot be saved is logged by the store and still seen by later reads.
class ProgressStore {
  public:
    virtual ~ProgressStore();

    // The value under key; 0 when the key was never written.
    virtual int32_t getInt(std::string_view key) const = 0;
    // Takes effect at once: saved before the call returns, not at some later flush.
    virtual void setInt(std::string_view key, int32_t value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;

  protected:
    ProgressStore() = default;
    ProgressStore(const ProgressStore&) = default;
    ProgressStore& operator=(const ProgressStore&) = default;
};

}  // namespace engine
