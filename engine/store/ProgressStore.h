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

    // Why changes are not being saved, in a few words a player can read on screen; empty
    // while every write reaches the file.
    virtual std::string_view unsavedReason() const { return {}; }

    // Tidies the file between scenes (the engine calls it as it switches one in), work a write
    // would otherwise do at an unlucky moment in the middle of play.
    virtual void tidy() {}

    // Values that only make sense together (a price and the goods it bought) are written in
    // one Transaction: a game killed half way through keeps all of them or none. Scopes may
    // nest; the outermost one saves.
    class Transaction {
      public:
        explicit Transaction(ProgressStore& store) : store_(store) { store_.beginWrites(); }
        ~Transaction() { store_.endWrites(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        ProgressStore& store_;
    };

  protected:
    // Stores that save every write on its own need not group them.
    virtual void beginWrites() {}
    virtual void endWrites() {}

    ProgressStore() = default;
    ProgressStore(const ProgressStore&) = default;
    ProgressStore& operator=(const ProgressStore&) = default;
};

}  // namespace engine
