/*
 * Keeps routines in slots and drives each from one suspension to the next. start() and
 * adoptChild() add a slot and run the routine at once up to its first wait; resumeReady() later
 * walks the slots, asks ready() whether the recorded wait is over and resumes those that may go
 * on. A routine that ends or is stopped goes through finish(), which destroys its coroutine frame
 * but leaves the slot empty, so slot indices stay valid while routines run. The outermost
 * resumeReady() drops empty slots at its end.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/RoutineClock.h"

namespace engine {

namespace {
RoutineRunner* activeRunner = nullptr;

// Makes a runner and its clock current while routines run, restoring the
// previous ones afterwards (worlds can nest in tests).
class CurrentScope {
  public:
    CurrentScope(RoutineRunner* runner, RoutineClock* clock)
        : prevRunner_(activeRunner), prevClock_(&RoutineClock::current()) {
        activeRunner = runner;
        RoutineClock::setCurrent(clock);
    }
    ~CurrentScope() {
        activeRunner = prevRunner_;
        RoutineClock::setCurrent(prevClock_);
    }

  private:
    RoutineRunner* prevRunner_;
    RoutineClock* prevClock_;
};
}  // namespace

RoutineRunner* RoutineRunner::current() {
    return activeRunner;
}

RoutineRunner::~RoutineRunner() {
    for (auto& s : slots_)
        if (s.handle) s.handle.destroy();
}

// The routine has run to its first wait, or to its end, when this returns, so the id may already
// be finished. An empty routine gives 0.
RoutineRunner::Id RoutineRunner::start(Component* owner, Routine routine, int tag) {
    if (!routine.valid()) return 0;
    Id id = nextId_++;
    slots_.push_back({id, owner, routine.release(), tag});
    resume(slots_.back());
    return id;
}

void RoutineRunner::adoptChild(Routine::Handle child, Routine::Handle parent) {
    Slot* p = findSlot(parent);
    // The child shares its parent's owner and tag, so stopOwned() reaches both.
    Component* owner = p ? p->owner : nullptr;
    int tag = p ? p->tag : 0;
    Id id = nextId_++;
    slots_.push_back({id, owner, child, tag});
    resume(slots_.back());
}

RoutineRunner::Slot* RoutineRunner::findSlot(Routine::Handle h) {
    for (auto& s : slots_)
        if (s.handle == h) return &s;
    return nullptr;
}

void RoutineRunner::resume(Slot& slotRef) {
    // The slot vector may grow while the routine runs, so keep only its index.
    size_t index = static_cast<size_t>(&slotRef - slots_.data());
    Routine::Handle h = slotRef.handle;
    auto& promise = h.promise();
    promise.wait = {};
    promise.running = true;
    ++resumeDepth_;
    {
        CurrentScope scope(this, &clock_);
        h.resume();
    }
    --resumeDepth_;
    // The promise is still there to read: stop() only marks a running routine, and a finished one
    // stays suspended at its end until finish() destroys it.
    promise.running = false;
    Slot& s = slots_[index];
    if (promise.done || promise.cancelled) finish(s);
}

void RoutineRunner::finish(Slot& s) {
    Routine::Handle h = s.handle;
    if (!h) return;
    auto parent = h.promise().parent;
    // Emptied before destroy(), so destructors that run with the frame cannot reach this routine
    // through its slot.
    s.handle = {};
    s.stopped = true;
    h.destroy();
    if (parent) {
        // An empty wait makes the parent ready for the next pass that reaches it. When stop()
        // ended the parent first, its slot is empty and no match is found.
        if (Slot* p = findSlot(Routine::Handle::from_address(parent.address())))
            p->handle.promise().wait = {};
    }
}

bool RoutineRunner::ready(const Slot& s) const {
    const RoutineWait& w = s.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::ScaledUntil:
            // The frame test makes even a zero-second wait last beyond the frame it began in.
            return clock_.frame > w.frame && clock_.scaledTime >= w.until;
        case RoutineWait::Kind::RealtimeUntil:
            return clock_.frame > w.frame && clock_.realtime >= w.until;
        case RoutineWait::Kind::NextFrame:
            return clock_.frame > w.frame;
        case RoutineWait::Kind::Until:
            // await_ready() already tried the predicate in the starting frame, so polling begins
            // one frame later.
            return clock_.frame > w.frame && w.predicate();
        case RoutineWait::Kind::Child:
            return std::none_of(slots_.begin(), slots_.end(), [&](const Slot& o) {
                return o.handle && o.handle.address() == w.child.address();
            });
    }
    return false;
}

void RoutineRunner::resumeReady() {
    ++resumeDepth_;
    {
        CurrentScope scope(this, &clock_);
        // The size is read afresh each time, since a resumed routine may start others and add
        // slots.
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].handle || slots_[i].stopped) continue;
            if (!ready(slots_[i])) continue;
            resume(slots_[i]);
        }
    }
    --resumeDepth_;
    // An outer resume() may still hold a slot index, so slots are removed only at depth 0.
    if (resumeDepth_ == 0) compact();
}

void RoutineRunner::stop(Id id) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id != id || !slots_[i].handle) continue;
        // Kept because finish() empties the handle, and the search for nested routines below needs
        // the address.
        void* address = slots_[i].handle.address();
        if (slots_[i].handle.promise().running) {
            // A coroutine must not be destroyed while it runs; resume() finishes it once it
            // suspends.
            slots_[i].handle.promise().cancelled = true;
            slots_[i].stopped = true;
        } else {
            finish(slots_[i]);
        }
        // A nested routine dies with the routine that waits on it.
        for (size_t j = 0; j < slots_.size(); ++j)
            if (slots_[j].handle && slots_[j].handle.promise().parent.address() == address)
                stop(slots_[j].id);
        return;
    }
}

void RoutineRunner::stopOwned(const Component* owner, int tag) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].owner == owner && slots_[i].tag == tag && slots_[i].handle)
            stop(slots_[i].id);
}

void RoutineRunner::stopAllOwned(const Component* owner) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].owner == owner && slots_[i].handle) stop(slots_[i].id);
}

size_t RoutineRunner::countOwned(const Component* owner, int tag) const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [&](const Slot& s) {
        // A routine stopped while running keeps its handle for a moment but no longer counts.
        return s.owner == owner && s.tag == tag && s.handle && !s.stopped;
    }));
}

bool RoutineRunner::isRunning(Id id) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [&](const Slot& s) { return s.id == id && s.handle && !s.stopped; });
}

size_t RoutineRunner::size() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(),
                                             [](const Slot& s) { return s.handle && !s.stopped; }));
}

void RoutineRunner::compact() {
    std::erase_if(slots_, [](const Slot& s) { return !s.handle; });
}

}  // namespace engine
