#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineClock.h"

namespace engine {

class Component;

// Owns every running routine of a world and resumes those whose wait is over.
// Routines are stopped by owner (a component) or one by one by id; a routine
// that stops itself or its siblings while running is destroyed only once it
// has suspended, never under its own feet.
class RoutineRunner {
  public:
    using Id = std::uint64_t;

    explicit RoutineRunner(RoutineClock& clock) : clock_(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait, then keeps it. `tag` groups
    // routines so a component can stop one kind (delayed calls) but not another.
    Id start(Component* owner, Routine routine, int tag = 0);
    void stop(Id id);
    void stopOwned(const Component* owner, int tag);
    void stopAllOwned(const Component* owner);
    size_t countOwned(const Component* owner, int tag) const;
    bool isRunning(Id id) const;

    // Called once per frame after the updates.
    void resumeReady();
    size_t size() const;

    // Used by nested routines: the child is adopted by the runner under the
    // parent's owner.
    void adoptChild(Routine::Handle child, Routine::Handle parent);
    static RoutineRunner* current();

  private:
    struct Slot {
        Id id;
        Component* owner;
        Routine::Handle handle;
        int tag;
        bool stopped = false;
    };
    bool ready(const Slot& s) const;
    void resume(Slot& s);
    void finish(Slot& s);
    void compact();
    Slot* findSlot(Routine::Handle h);

    RoutineClock& clock_;
    std::vector<Slot> slots_;
    Id nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
