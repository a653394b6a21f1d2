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
#include "Core/RoutineState.h"

namespace engine {

class Behaviour;
struct MethodDescription;

// Runs routines and delayed calls. Every wait resumes at the earliest in the next frame, and a
// pass walks a snapshot: what is started during a pass is looked at from the next pass on.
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

    static void SuspendAtEndOfFrame(RoutineState& state, std::coroutine_handle<> current);
    static void SuspendUntil(RoutineState& state, std::coroutine_handle<> current, std::function<bool()> condition);
    static void ReportFailure(RoutineState& state, std::exception_ptr error);

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        std::string method;
        double due = 0.0;
        uint64_t frame = 0;
        bool cancelled = false;
    };

    void Resume(RoutineState& state);
    void RunDelayedCalls();
    void Sweep();

    // Every live routine in start order; their states live in the pool, reused once swept.
    std::vector<RoutineState*> routines_;
    std::deque<RoutineState> pool_;
    std::vector<RoutineState*> free_;
    std::vector<RoutineState*> swept_;
    // Only the routines waiting for the end of the frame, so that pass touches nothing else.
    std::vector<RoutineState*> endOfFrame_;
    std::vector<RoutineState*> endOfFrameDue_;
    std::vector<DelayedCall> delayed_;
    uint64_t nextId_ = 0;
    bool finishedSome_ = false;
};

}  // namespace engine
