#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "Core/RoutineFrames.h"
#include "Core/RoutineState.h"
#include "Time/Time.h"

namespace engine {

class AsyncOperation;

// A resumable routine: a C++20 coroutine returning Routine. Started with
// Behaviour::StartCoroutine, whose call runs the first segment; it may await NextFrame(),
// Seconds(s), RealSeconds(s), Until(pred), EndOfFrame(), an AsyncOperation or another Routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return bool(handle_); }

    // Awaiting a routine runs it at once inside the caller's routine and resumes the caller when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct Routine::promise_type {
    // A routine the scheduler started keeps its wait state here. An awaited routine has no details
    // and waits with the state of the routine at the top of its callers, a frame or two away; it
    // keeps its caller in `current`, so every frame carries one state and nothing more.
    RoutineState own;

    bool awaited() const { return own.details == nullptr; }
    Handle caller() const { return Handle::from_address(own.current.address()); }
    RoutineState& state() {
        promise_type* p = this;
        while (p->awaited()) p = &p->caller().promise();
        return p->own;
    }

    static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) { RoutineFrames::Free(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
};

// Every wait is for at least the next frame, except EndOfFrame, which resumes after this frame's
// rendering. A wait only records itself in the routine's state: the scheduler files the routine
// once the resume returns. The awaiters are kept small, as they live in the routine's frame.
template <WaitKind Kind>
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineState& state = h.promise().state();
        state.current = h;
        state.wait = Kind;
    }
    void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct ClockAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineState& state = h.promise().state();
        state.current = h;
        state.wait = Kind;
        state.details->waitUntil =
            (Kind == WaitKind::ScaledTime ? Time::timeAsDouble() : Time::realtimeAsDouble()) + seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter<WaitKind::NextFrame> NextFrame() { return {}; }
inline ClockAwaiter<WaitKind::ScaledTime> Seconds(double s) { return {s}; }
inline ClockAwaiter<WaitKind::RealTime> RealSeconds(double s) { return {s}; }
inline WaitAwaiter<WaitKind::EndOfFrame> EndOfFrame() { return {}; }

// Goes on at once when the condition already holds, else checks it once a frame.
struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        RoutineState& state = h.promise().state();
        state.details->condition = std::move(condition);
        state.current = h;
        state.wait = WaitKind::Until;
    }
    void await_resume() const noexcept {}
};
inline UntilAwaiter Until(std::function<bool()> condition) { return {std::move(condition)}; }

// Awaiting an operation resumes the routine in the frame after the operation completed.
UntilAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& operation);

// Names a started routine for StopCoroutine; empty when nothing was started.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
