/*
 * Manages ownership of a routine's coroutine frame and the passing of control between a routine
 * and its caller. Awaiting jumps straight into the child, and the child's final awaiter jumps
 * back.
 */
#include "Core/Routine.h"

#include "Core/AsyncOperation.h"
#include "Core/Scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this == &other) return *this;
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child's details stay null, which marks it as awaited and lets state() climb through this
    // link to the top routine.
    handle_.promise().own.current = parent;
    return handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineState& state = p.state();
    // Tested first, so a failed child does not resume its caller.
    if (state.failed) return std::noop_coroutine();
    if (p.awaited()) return p.caller();
    state.done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    Scheduler::ReportFailure(state(), std::current_exception());
}

UntilAwaiter operator co_await(const std::shared_ptr<AsyncOperation>& operation) {
    // A null operation counts as finished and does not suspend.
    if (!operation) return Until([] { return true; });
    // The completion frame is remembered, so the check passes only from the next frame on.
    return Until([operation] { return operation->isDone() && operation->completedBeforeThisFrame(); });
}

}  // namespace engine
