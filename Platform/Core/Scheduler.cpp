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

void SuspendRoutineAtEndOfFrame(RoutineState& state, std::coroutine_handle<> current) {
    Scheduler::SuspendAtEndOfFrame(state, current);
}

void SuspendRoutineUntil(RoutineState& state, std::coroutine_handle<> current, std::function<bool()> condition) {
    Scheduler::SuspendUntil(state, current, std::move(condition));
}

Scheduler::~Scheduler() {
    for (RoutineState* r : routines_) {
        if (r->details->top) r->details->top.destroy();
    }
}

void Scheduler::SuspendAtEndOfFrame(RoutineState& state, std::coroutine_handle<> current) {
    state.current = current;
    state.waitFrame = Time::frameCount();
    state.wait = WaitKind::EndOfFrame;
    state.details->scheduler->endOfFrame_.push_back(&state);
}

void Scheduler::SuspendUntil(RoutineState& state, std::coroutine_handle<> current, std::function<bool()> condition) {
    state.current = current;
    state.waitFrame = Time::frameCount();
    state.wait = WaitKind::Until;
    state.details->condition = std::move(condition);
}

void Scheduler::ReportFailure(RoutineState& state, std::exception_ptr error) {
    state.failed = true;
    state.done = true;
    Guard::Report(state.details->ownerName, "a routine", error);
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    RoutineState* state = nullptr;
    if (free_.empty()) {
        state = &pool_.emplace_back();
        state->details = std::make_unique<RoutineState::Details>();
    } else {
        state = free_.back();
        free_.pop_back();
    }
    RoutineState::Details& details = *state->details;
    details.id = ++nextId_;
    details.scheduler = this;
    details.ownerName = owner.gameObject().name;
    state->owner = &owner;
    Routine::Handle top = routine.Release();
    top.promise().state = state;
    details.top = top;
    state->current = top;
    routines_.push_back(state);
    Resume(*state);
    return {details.id};
}

void Scheduler::Resume(RoutineState& state) {
    // Whatever the condition holds (an operation, say) is let go of before the routine goes on.
    if (state.wait == WaitKind::Until) state.details->condition = nullptr;
    state.wait = WaitKind::None;
    // The promise reports its own exceptions; this guard only sees ones thrown past it.
    try {
        state.current.resume();
    } catch (...) {
        Guard::Report(state.details->ownerName, "a routine", std::current_exception());
    }
    if (state.done) finishedSome_ = true;
}

void Scheduler::Stop(uint64_t id) {
    for (RoutineState* r : routines_) {
        if (r->details->id == id) r->stopped = finishedSome_ = true;
    }
}

void Scheduler::StopAll(const Behaviour& owner) {
    for (RoutineState* r : routines_) {
        if (r->owner == &owner) r->stopped = finishedSome_ = true;
    }
}

void Scheduler::RunWaits() {
    const uint64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble() + kTimeEpsilon;
    const double realNow = Time::realtimeAsDouble() + kTimeEpsilon;
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.done || s.stopped) continue;
        if (!s.owner) {
            s.stopped = finishedSome_ = true;
            continue;
        }
        if (frame <= s.waitFrame) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::ScaledTime:
                ready = now >= s.waitUntil;
                break;
            case WaitKind::RealTime:
                ready = realNow >= s.waitUntil;
                break;
            case WaitKind::Until:
                Guard::Run(s.details->ownerName, "a routine's wait condition",
                           [&] { ready = s.details->condition && s.details->condition(); });
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None:
                break;
        }
        if (ready) Resume(s);
    }
    RunDelayedCalls();
    Sweep();
}

// Resumes in start order, as a pass over every routine would; what waits for the end of the
// frame during this pass goes on at the end of the next one.
void Scheduler::RunEndOfFrame() {
    endOfFrameDue_.swap(endOfFrame_);
    std::sort(endOfFrameDue_.begin(), endOfFrameDue_.end(),
              [](const RoutineState* a, const RoutineState* b) { return a->details->id < b->details->id; });
    for (RoutineState* s : endOfFrameDue_) {
        if (s->done || s->stopped || s->wait != WaitKind::EndOfFrame) continue;
        if (!s->owner) {
            s->stopped = finishedSome_ = true;
            continue;
        }
        Resume(*s);
    }
    endOfFrameDue_.clear();
    Sweep();
}

void Scheduler::Sweep() {
    if (!finishedSome_) return;
    finishedSome_ = false;
    auto finished = [](const RoutineState* r) { return r->done || r->stopped; };
    std::erase_if(endOfFrame_, finished);
    swept_.clear();
    std::erase_if(routines_, [&](RoutineState* r) {
        if (!finished(r)) return false;
        swept_.push_back(r);
        return true;
    });
    for (RoutineState* r : swept_) {
        RoutineState::Details& details = *r->details;
        if (details.top) details.top.destroy();
        details.top = {};
        details.condition = nullptr;
        r->current = {};
        r->owner = nullptr;
        r->wait = WaitKind::None;
        r->done = r->failed = r->stopped = false;
        free_.push_back(r);
    }
    swept_.clear();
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
