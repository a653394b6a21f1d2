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
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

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

void SuspendRoutineAtEndOfFrame(RoutineState& state, std::coroutine_handle<> current);
void SuspendRoutineUntil(RoutineState& state, std::coroutine_handle<> current, std::function<bool()> condition);

// Every wait is for at least the next frame, except EndOfFrame, which resumes after this frame's rendering.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineState& state = *h.promise().state;
        if (kind == WaitKind::EndOfFrame) {
            SuspendRoutineAtEndOfFrame(state, h);
            return;
        }
        state.current = h;
        state.waitFrame = Time::frameCount();
        state.wait = kind;
        if (kind == WaitKind::ScaledTime) state.waitUntil = Time::timeAsDouble() + seconds;
        if (kind == WaitKind::RealTime) state.waitUntil = Time::realtimeAsDouble() + seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
inline WaitAwaiter Seconds(double s) { return {WaitKind::ScaledTime, s}; }
inline WaitAwaiter RealSeconds(double s) { return {WaitKind::RealTime, s}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }

// Goes on at once when the condition already holds, else checks it once a frame.
struct UntilAwaiter {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { SuspendRoutineUntil(*h.promise().state, h, std::move(condition)); }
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
