#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   TimedRoutine Blink() {
//       co_await Seconds{3};      // game time: stretches with the time scale, stops at 0
//       co_await RealSeconds{1};  // real time
//       co_await NextFrame{};
//       co_await NextPhysicsStep{};
//       co_await EndOfFrame{};
//       co_await Other();         // runs another routine to its end
//   }
//
// The world resumes them at its fixed moments; a routine ends when it finishes,
// when it is stopped, or when its object is deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <utility>

namespace zandori {

enum class WaitKind : unsigned char { None, GameTime, RealTime, NextFrame, NextPhysicsStep, EndOfFrame };

/// What the world keeps for one running routine (the outermost one and any it awaits).
struct RoutineState {
    std::coroutine_handle<> current;  // innermost coroutine, the one to resume
    WaitKind wait = WaitKind::None;
    double until = 0;  // for the two timed waits, on that clock
    std::exception_ptr error;
};

class TimedRoutine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                // A routine that failed takes its callers down with it.
                if (p.continuation && !p.state->error) {
                    p.state->current = p.continuation;
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (state) state->error = std::current_exception();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : h_(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~TimedRoutine() { destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine from another one runs it inside the same state.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept { return enter(parent.promise().state, parent); }
    void await_resume() {}

private:
    std::coroutine_handle<> enter(RoutineState* state, std::coroutine_handle<> parent) noexcept {
        h_.promise().state = state;
        h_.promise().continuation = parent;
        state->current = h_;
        return h_;
    }
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
double routineClock(WaitKind kind);  // now on the world's game or real clock
template <WaitKind K>
struct Wait {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        RoutineState* s = h.promise().state;
        s->wait = K;
        s->until = K == WaitKind::GameTime || K == WaitKind::RealTime ? routineClock(K) + seconds : 0;
    }
    void await_resume() const noexcept {}
    double seconds = 0;
};
}  // namespace detail

struct Seconds : detail::Wait<WaitKind::GameTime> {
    explicit Seconds(double s) { seconds = s; }
};
struct RealSeconds : detail::Wait<WaitKind::RealTime> {
    explicit RealSeconds(double s) { seconds = s; }
};
struct NextFrame : detail::Wait<WaitKind::NextFrame> {};
struct NextPhysicsStep : detail::Wait<WaitKind::NextPhysicsStep> {};
struct EndOfFrame : detail::Wait<WaitKind::EndOfFrame> {};

}  // namespace zandori
