#include "Core/Scheduler.h"

#include <algorithm>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Time/Time.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void SuspendRoutine(RoutineState& state, std::coroutine_handle<> current, WaitRequest request) {
    Scheduler::Suspend(state, current, std::move(request));
}

Scheduler::~Scheduler() {
    for (auto& r : routines_) {
        if (r->top) r->top.destroy();
    }
}

void Scheduler::Suspend(RoutineState& state, std::coroutine_handle<> current, WaitRequest request) {
    state.current = current;
    state.waitFrame = Time::frameCount();
    if (request.kind == WaitKind::ScaledTime) state.waitUntil = Time::timeAsDouble() + request.seconds;
    if (request.kind == WaitKind::RealTime) state.waitUntil = Time::realtimeAsDouble() + request.seconds;
    state.wait = std::move(request);
}

void Scheduler::ReportFailure(RoutineState& state, std::exception_ptr error) {
    state.failed = true;
    state.done = true;
    Guard::Report(state.ownerName, "a routine", error);
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = ++nextId_;
    state->owner = &owner;
    state->ownerName = owner.gameObject().name;
    state->top = routine.Release();
    state->top.promise().state = state.get();
    state->current = state->top;
    RoutineState& s = *state;
    routines_.push_back(std::move(state));
    Resume(s);
    return {s.id};
}

void Scheduler::Resume(RoutineState& state) {
    state.wait = {};
    // The promise reports its own exceptions; this guard only sees ones thrown past it.
    Guard::Run(state.ownerName, "a routine", [&] { state.current.resume(); });
    if (state.done) finishedSome_ = true;
}

void Scheduler::Stop(uint64_t id) {
    for (auto& r : routines_) {
        if (r->id == id) r->stopped = finishedSome_ = true;
    }
}

void Scheduler::StopAll(const Behaviour& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) r->stopped = finishedSome_ = true;
    }
}

bool Scheduler::Ready(const RoutineState& s) const {
    if (Time::frameCount() <= s.waitFrame) return false;
    switch (s.wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledTime:
            return Time::timeAsDouble() + kTimeEpsilon >= s.waitUntil;
        case WaitKind::RealTime:
            return Time::realtimeAsDouble() + kTimeEpsilon >= s.waitUntil;
        case WaitKind::Until:
            return s.wait.condition && s.wait.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::RunWaits() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.done || s.stopped) continue;
        if (!s.owner) {
            s.stopped = finishedSome_ = true;
            continue;
        }
        bool ready = false;
        Guard::Run(s.ownerName, "a routine's wait condition", [&] { ready = Ready(s); });
        if (ready) Resume(s);
    }
    RunDelayedCalls();
    Sweep();
}

void Scheduler::RunEndOfFrame() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.done || s.stopped || s.wait.kind != WaitKind::EndOfFrame) continue;
        if (!s.owner) {
            s.stopped = finishedSome_ = true;
            continue;
        }
        Resume(s);
    }
    Sweep();
}

void Scheduler::Sweep() {
    if (!finishedSome_) return;
    finishedSome_ = false;
    auto finished = [](const std::unique_ptr<RoutineState>& r) { return r->done || r->stopped; };
    for (auto& r : routines_) {
        if (finished(r) && r->top) {
            r->top.destroy();
            r->top = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
}

void Scheduler::Invoke(Behaviour& owner, std::string_view method, double delay) {
    const TypeDescription* type = TypeRegistry::Of(owner);
    if (!type || !type->FindMethod(method)) {
        Debug::LogError("Trying to Invoke method: " + std::string(type ? type->name : "?") + "." + std::string(method) +
                        " couldn't be called.");
        return;
    }
    delayed_.push_back({&owner, std::string(method), Time::timeAsDouble() + delay, Time::frameCount(), false});
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view method) {
    for (auto& d : delayed_) {
        if (d.owner == &owner && (method.empty() || d.method == method)) d.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view method) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const DelayedCall& d) {
        return !d.cancelled && d.owner == &owner && (method.empty() || d.method == method);
    });
}

void Scheduler::RunDelayedCalls() {
    const size_t count = delayed_.size();
    for (size_t i = 0; i < count; ++i) {
        if (delayed_[i].cancelled || !delayed_[i].owner) {
            delayed_[i].cancelled = true;
            continue;
        }
        if (Time::frameCount() <= delayed_[i].frame || Time::timeAsDouble() + kTimeEpsilon < delayed_[i].due) continue;
        delayed_[i].cancelled = true;
        Behaviour* owner = delayed_[i].owner.get();
        const std::string method = delayed_[i].method;
        Guard::Run(owner->gameObject().name, method, [&] { TypeRegistry::CallMethod(*owner, method, {}); });
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                   delayed_.end());
}

}  // namespace engine
