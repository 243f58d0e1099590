#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine is waiting for. The scheduler (RoutineRunner) looks
// at this after the frame's updates and resumes the routine when it is met.
struct RoutineWait {
    enum class Kind { None, ScaledUntil, RealtimeUntil, NextFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;   // game time or real time at which the wait ends
    long long frame = 0;  // frame in which a NextFrame wait was started
    std::function<bool()> predicate;
    std::coroutine_handle<> child;  // a nested routine this one waits on
};

// A C++20 coroutine owned by a component. `co_await wait(s)` waits scaled game
// seconds (a time scale of 0 freezes it), `co_await waitRealtime(s)` waits real
// seconds, `co_await nextFrame()` waits one frame, `co_await waitUntil(pred)`
// polls once per frame, and `co_await someRoutine()` runs a nested routine to
// its end. Start one with Component::startRoutine.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        bool done = false;
        bool running = false;
        bool cancelled = false;
        std::coroutine_handle<> parent;  // routine waiting on this one, if nested

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            done = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        // `co_await innerRoutine()` inside a routine: the inner one becomes a child.
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child; }
            void await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child) noexcept;
        template <typename Awaiter>
        Awaiter&& await_transform(Awaiter&& a) noexcept {
            return std::forward<Awaiter>(a);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(
    Routine&& child) noexcept {
    return {child.release()};
}

// Awaitables. They only record what the routine waits for; the runner decides
// when the wait is over, so they hold no time themselves.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitRealtimeSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
    return {seconds};
}
inline WaitRealtimeSeconds waitRealtime(double seconds) {
    return {seconds};
}
inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitUntil waitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

}  // namespace engine
