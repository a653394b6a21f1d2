#include "Core/Scheduler.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <utility>

#include "Core/Behaviour.h"
#include "Core/GameObject.h"
#include "Core/Guard.h"
#include "Core/Log.h"
#include "Core/Types.h"
#include "Time/Time.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;

using RoutineVector = std::vector<RoutineState*>;

// The lists, each in start order, as one sequence in start order. A single non-empty list is
// walked as it stands; `merged` and `spare` keep their storage from frame to frame.
const RoutineVector& InStartOrder(std::initializer_list<const RoutineVector*> lists, RoutineVector& merged,
                                  RoutineVector& spare) {
    const RoutineVector* first = nullptr;
    merged.clear();
    for (const RoutineVector* list : lists) {
        if (list->empty()) continue;
        if (!first) {
            first = list;
            continue;
        }
        if (merged.empty()) merged.assign(first->begin(), first->end());
        spare.clear();
        std::merge(merged.begin(), merged.end(), list->begin(), list->end(), std::back_inserter(spare), StartedBefore);
        merged.swap(spare);
    }
    if (merged.empty() && first) return *first;
    return merged;
}

}  // namespace

Scheduler::~Scheduler() {
    for (RoutineState* r : routines_) r->details->top.destroy();
}

void Scheduler::ReportFailure(RoutineState& state, std::exception_ptr error) {
    state.failed = true;
    state.done = true;
    Guard::Report(state.details->ownerName, "a routine", std::move(error));
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    RoutineState::Details* details = nullptr;
    if (freeDetails_.empty()) {
        details = &details_.emplace_back();
    } else {
        details = freeDetails_.back();
        freeDetails_.pop_back();
    }
    Routine::Handle top = routine.Release();
    RoutineState& state = top.promise().own;
    details->top = top;
    details->state = &state;
    details->owner = &owner;
    details->ownerName = owner.gameObject().name;
    Link(*details, owner);
    state.details = details;
    details->id = ++nextId_;
    state.order = NextOrder();
    state.current = top;
    routines_.push_back(&state);
    Resume(state);
    return {details->id};
}

inline void Scheduler::Resume(RoutineState& state) {
    // Whatever the condition holds (an operation, say) is let go of before the routine goes on.
    if (state.wait == WaitKind::Until) state.details->condition = nullptr;
    state.wait = WaitKind::None;
    // The promise reports its own exceptions; this guard only sees ones thrown past it.
    try {
        state.current.resume();
    } catch (...) {
        Guard::Report(state.details->ownerName, "a routine", std::current_exception());
    }
    if (state.done) {
        finishedSome_ = true;
        return;
    }
    File(state);
}

// Waiting a frame is the common case, and the one a pass over thousands of routines takes.
inline void Scheduler::File(RoutineState& state) {
    const uint64_t frame = Time::frameCount();
    if (state.wait == WaitKind::NextFrame) {
        nextFrame_.Push(state, frame);
    } else if (state.wait == WaitKind::ScaledTime) {
        scaled_.Push(state, frame);
    } else if (state.wait == WaitKind::RealTime) {
        real_.Push(state, frame);
    } else if (state.wait == WaitKind::Until) {
        until_.Push(state, frame);
    } else if (state.wait == WaitKind::EndOfFrame) {
        endOfFrame_.Push(state, frame);
    }
}

// Orders run out only after billions of starts; the live routines are then numbered anew, in the
// start order they keep in the list of all routines.
uint32_t Scheduler::NextOrder() {
    if (nextOrder_ == std::numeric_limits<uint32_t>::max()) {
        nextOrder_ = 0;
        for (RoutineState* r : routines_) r->order = ++nextOrder_;
    }
    return ++nextOrder_;
}

void Scheduler::Stop(uint64_t id) {
    for (RoutineState* r : routines_) {
        if (r->details->id == id) r->stopped = finishedSome_ = true;
    }
}

void Scheduler::StopAll(const Behaviour& owner) {
    if (owner.slot() >= byOwner_.size() || byOwner_[owner.slot()].ownerId != owner.GetInstanceID()) return;
    for (RoutineState::Details* d = byOwner_[owner.slot()].first; d; d = d->nextOfOwner) {
        d->state->stopped = finishedSome_ = true;
    }
}

void Scheduler::Link(RoutineState::Details& details, const Behaviour& owner) {
    const uint32_t slot = owner.slot();
    if (slot >= byOwner_.size()) byOwner_.resize(size_t(slot) + 1);
    OwnerRoutines& chain = byOwner_[slot];
    if (chain.ownerId != owner.GetInstanceID()) {
        for (RoutineState::Details* d = chain.first; d;) {
            RoutineState::Details* next = d->nextOfOwner;
            d->ownerSlot = RoutineState::Details::kNoSlot;
            d->previousOfOwner = d->nextOfOwner = nullptr;
            d = next;
        }
        chain = {owner.GetInstanceID(), nullptr};
    }
    details.ownerSlot = slot;
    details.previousOfOwner = nullptr;
    details.nextOfOwner = chain.first;
    if (chain.first) chain.first->previousOfOwner = &details;
    chain.first = &details;
}

void Scheduler::Unlink(RoutineState::Details& details) {
    if (details.ownerSlot == RoutineState::Details::kNoSlot) return;
    if (details.previousOfOwner) {
        details.previousOfOwner->nextOfOwner = details.nextOfOwner;
    } else {
        byOwner_[details.ownerSlot].first = details.nextOfOwner;
    }
    if (details.nextOfOwner) details.nextOfOwner->previousOfOwner = details.previousOfOwner;
    details.ownerSlot = RoutineState::Details::kNoSlot;
    details.previousOfOwner = details.nextOfOwner = nullptr;
}

void Scheduler::RunWaits() {
    const uint64_t frame = Time::frameCount();
    nextFrame_.TakeBefore(frame, nextFrameDue_);
    until_.TakeBefore(frame, untilDue_);
    scaled_.TakeDue(Time::timeAsDouble() + kTimeEpsilon, frame, scaledDue_);
    real_.TakeDue(Time::realtimeAsDouble() + kTimeEpsilon, frame, realDue_);
    if (untilDue_.empty() && scaledDue_.empty() && realDue_.empty()) {
        ResumeAfterNextFrame(frame);
    } else {
        for (RoutineState* s : InStartOrder({&nextFrameDue_, &untilDue_, &scaledDue_, &realDue_}, merged_, mergeSpare_))
            Wake(*s);
    }
    nextFrameDue_.clear();
    untilDue_.clear();
    scaledDue_.clear();
    realDue_.clear();
    merged_.clear();
    RunDelayedCalls();
    Sweep();
}

// Most passes wake only routines that waited a frame, already in start order: each goes on
// without a merge or a look at what it waited on, and one that waits a frame again goes straight
// back to that list.
void Scheduler::ResumeAfterNextFrame(uint64_t frame) {
    for (RoutineState* s : nextFrameDue_) {
        if (s->done || s->stopped) continue;
        s->wait = WaitKind::None;
        try {
            s->current.resume();
        } catch (...) {
            Guard::Report(s->details->ownerName, "a routine", std::current_exception());
        }
        if (s->wait == WaitKind::NextFrame) {
            nextFrame_.Push(*s, frame);
        } else if (s->done) {
            finishedSome_ = true;
        } else {
            File(*s);
        }
    }
}

// The routines of a destroyed or deactivated owner were stopped by the world as it happened.
void Scheduler::Wake(RoutineState& state) {
    if (state.done || state.stopped) return;
    if (state.wait == WaitKind::Until && !ConditionHolds(state)) {
        File(state);
        return;
    }
    Resume(state);
}

bool Scheduler::ConditionHolds(RoutineState& state) {
    const std::function<bool()>& condition = state.details->condition;
    bool holds = false;
    Guard::Run(state.details->ownerName, "a routine's wait condition", [&] { holds = condition && condition(); });
    return holds;
}

// Resumes in start order; what waits for the end of the frame during this pass goes on at the
// end of the next one.
void Scheduler::RunEndOfFrame() {
    endOfFrame_.TakeAll(endOfFrameDue_);
    for (RoutineState* s : endOfFrameDue_) {
        if (!s->done && !s->stopped) Resume(*s);
    }
    endOfFrameDue_.clear();
    Sweep();
}

// A swept routine's state lives in its frame, so it leaves every list before the frame goes.
void Scheduler::Sweep() {
    if (!finishedSome_) return;
    finishedSome_ = false;
    nextFrame_.RemoveFinished();
    until_.RemoveFinished();
    scaled_.RemoveFinished();
    real_.RemoveFinished();
    endOfFrame_.RemoveFinished();
    swept_.clear();
    std::erase_if(routines_, [&](RoutineState* r) {
        if (!r->done && !r->stopped) return false;
        swept_.push_back(r);
        return true;
    });
    for (RoutineState* r : swept_) {
        RoutineState::Details* details = r->details;
        Unlink(*details);
        details->top.destroy();
        details->top = {};
        details->owner = nullptr;
        details->condition = nullptr;
        freeDetails_.push_back(details);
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
