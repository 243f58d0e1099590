/*
 * Fills in the wait record of a routine as it suspends, stamped from the current clock, for the
 * runner to test later. A nested routine is handed to the current runner instead, which starts it
 * at once.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineClock.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

namespace {
RoutineClock fallbackClock;
RoutineClock* currentClock = &fallbackClock;
// Deadlines get a little slack so that, say, 180 frames of 1/60 s end a
// three-second wait on the 180th frame despite float rounding.
constexpr double kSlack = 1e-6;
}  // namespace

RoutineClock& RoutineClock::current() {
    return *currentClock;
}
void RoutineClock::setCurrent(RoutineClock* clock) {
    // Null selects the fallback, so current() has a clock to return.
    currentClock = clock ? clock : &fallbackClock;
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    auto& c = RoutineClock::current();
    // An absolute deadline: wait(3) at game time 10 is due at 12.999999.
    h.promise().wait = {RoutineWait::Kind::ScaledUntil, c.scaledTime + seconds - kSlack, c.frame};
}

void WaitRealtimeSeconds::await_suspend(Routine::Handle h) noexcept {
    auto& c = RoutineClock::current();
    h.promise().wait = {RoutineWait::Kind::RealtimeUntil, c.realtime + seconds - kSlack, c.frame};
}

void WaitNextFrame::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, RoutineClock::current().frame};
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = {RoutineWait::Kind::Until, 0.0, RoutineClock::current().frame};
    h.promise().wait.predicate = std::move(predicate);
}

void Routine::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    auto childHandle = child;
    child = {};
    // The wait and the parent link are set before adoptChild(), because the child runs inside that
    // call and may finish there, which clears this wait again.
    self.promise().wait = {RoutineWait::Kind::Child, 0.0, RoutineClock::current().frame};
    self.promise().wait.child = childHandle;
    childHandle.promise().parent = self;
    if (auto* runner = RoutineRunner::current()) {
        runner->adoptChild(childHandle, self);
    } else {
        // With no runner to own it, the child is destroyed before any of its body has run.
        childHandle.destroy();
        self.promise().wait = {};
    }
}

}  // namespace engine
