#pragma once
// Timed routines: C++20 coroutines that a component starts and the engine resumes once a frame,
// after the fixed steps and before the updates.
//
//   Routine Blink() { while (true) { co_await WaitForSeconds{0.5f}; Toggle(); } }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first co_await. It stops when its owner is disabled,
// deactivated or destroyed, or when stopped by its handle.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace platform {

struct RoutineState;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    double until = 0;                 // game or real time to resume at
    std::function<bool()> condition;  // for Until
    uint64_t child = 0;               // for Child: the id of the routine awaited
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child; the awaiting routine resumes when the child ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Identifies a running routine; a stale handle stops nothing.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
