#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Ref.h"
#include "Core/Routine.h"
#include "Core/RoutineList.h"
#include "Core/RoutineState.h"
#include "Core/RoutineTimer.h"

namespace engine {

class Behaviour;
struct MethodDescription;

// Runs routines and delayed calls. Every wait resumes at the earliest in the next frame, and a
// pass walks a snapshot: what is started during a pass is looked at from the next pass on. Waiting
// routines are filed by the kind of their wait, so a pass visits only the ones whose wait may be
// over, in start order, and polls conditions as it reaches them.
class Scheduler {
public:
    ~Scheduler();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(uint64_t id);
    void StopAll(const Behaviour& owner);

    void Invoke(Behaviour& owner, std::string_view method, double delay);
    void CancelInvoke(const Behaviour& owner, std::string_view method);
    bool IsInvoking(const Behaviour& owner, std::string_view method) const;

    // Frame phases: timed and conditional waits plus delayed calls; then end-of-frame waits.
    void RunWaits();
    void RunEndOfFrame();

    size_t routineCount() const { return routines_.size(); }

    static void ReportFailure(RoutineState& state, std::exception_ptr error);

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        std::string method;
        double due = 0.0;
        uint64_t frame = 0;
        bool cancelled = false;
    };

    uint32_t NextOrder();
    void Wake(RoutineState& state);
    bool ConditionHolds(RoutineState& state);
    void Resume(RoutineState& state);
    void ResumeAfterNextFrame(uint64_t frame);
    void File(RoutineState& state);
    void RunDelayedCalls();
    void Sweep();
    void Link(RoutineState::Details& details, const Behaviour& owner);
    void Unlink(RoutineState::Details& details);

    // Every live routine in start order; their details live in the pool, reused once swept.
    std::vector<RoutineState*> routines_;
    // The first of each owner's live routines, by the owner's slot in the object table, so that
    // stopping an owner's routines (as destroying it does) visits only those. A slot taken over by
    // a newer object lets go of the routines left in it by the one before.
    struct OwnerRoutines {
        uint64_t ownerId = 0;
        RoutineState::Details* first = nullptr;
    };
    std::vector<OwnerRoutines> byOwner_;
    std::deque<RoutineState::Details> details_;
    std::vector<RoutineState::Details*> freeDetails_;
    std::vector<RoutineState*> swept_;
    // The waiting routines by kind of wait; one that runs, ended or waits on nothing known is in none.
    RoutineList nextFrame_;
    RoutineList until_;
    RoutineTimer scaled_;
    RoutineTimer real_;
    RoutineList endOfFrame_;
    // What a pass takes out of those, and the merge of it in start order.
    std::vector<RoutineState*> nextFrameDue_;
    std::vector<RoutineState*> untilDue_;
    std::vector<RoutineState*> scaledDue_;
    std::vector<RoutineState*> realDue_;
    std::vector<RoutineState*> endOfFrameDue_;
    std::vector<RoutineState*> merged_;
    std::vector<RoutineState*> mergeSpare_;
    std::vector<DelayedCall> delayed_;
    uint64_t nextId_ = 0;
    uint32_t nextOrder_ = 0;
    bool finishedSome_ = false;
};

}  // namespace engine
