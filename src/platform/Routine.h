// Routines: C++20 coroutines owned by a component and resumed by the runtime's scheduler.
//
//   Routine Attack::Respawn() {
//       co_await waitReal(0.5);
//       ...
//   }
//   startRoutine(Respawn());
//
// A routine runs at once until its first wait; afterwards the scheduler resumes it in the frame
// in which its wait is over. Waits: waitScaled (game time, stands still at time scale 0), waitReal
// (wall-clock time), nextFrame, waitUntil(condition). Hiding or destroying the owner, stopRoutine
// and stopAllRoutines destroy the frame at its suspension point.
//
// A timed wait that follows a timed wait on the same clock is due at the moment the last one was
// due plus its own seconds, not at "now" plus them: a routine that resumed late carries the
// overshoot into its next wait, so a timer made of 300 waits of 0.1 s ends within one frame of
// 30 s at any frame rate. When a long frame has passed such a wait already, the routine goes
// straight on within the same frame. Every other wait (the first, one after nextFrame or
// waitUntil, one on the other clock, one of 0 seconds or less) counts from now and takes at least
// one frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace tenfold {

class Scheduler;

struct RoutineWait {
    enum class Kind { None, NextFrame, Scaled, Real, Until };
    Kind kind = Kind::None;
    double due = 0.0;              // for Scaled and Real
    std::uint64_t afterFrame = 0;  // the wait is over only in a later frame than this
    std::function<bool()> until;   // for Until
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        // Each sets the wait to suspend on; the timed ones return false when that wait is over
        // already, and the routine goes on without suspending.
        bool waitScaled(double seconds);
        bool waitReal(double seconds);
        void waitNextFrame();
        void waitUntil(std::function<bool()> condition);

        // Carried waits passed without suspending in one frame, so tiny waits cannot stall it.
        std::uint64_t catchUpFrame = 0;
        int catchUps = 0;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds = 0.0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        switch (kind) {
            case RoutineWait::Kind::Scaled:
                return p.waitScaled(seconds);
            case RoutineWait::Kind::Real:
                return p.waitReal(seconds);
            case RoutineWait::Kind::Until:
                p.waitUntil(std::move(until));
                return true;
            default:
                p.waitNextFrame();
                return true;
        }
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter waitScaled(double seconds) {
    return {RoutineWait::Kind::Scaled, seconds, {}};
}
inline detail::WaitAwaiter waitReal(double seconds) {
    return {RoutineWait::Kind::Real, seconds, {}};
}
inline detail::WaitAwaiter nextFrame() {
    return {RoutineWait::Kind::NextFrame, 0.0, {}};
}
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {RoutineWait::Kind::Until, 0.0, std::move(condition)};
}

}  // namespace tenfold
