#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Ref.h"
#include "Core/Routine.h"

namespace engine {

class Behaviour;
struct MethodDescription;

struct RoutineState {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    std::string ownerName;
    Routine::Handle top;
    std::coroutine_handle<> current;
    WaitRequest wait;
    double waitUntil = 0.0;
    uint64_t waitFrame = 0;
    bool done = false;
    bool failed = false;
    bool stopped = false;
};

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

    static void Suspend(RoutineState& state, std::coroutine_handle<> current, WaitRequest request);
    static void ReportFailure(RoutineState& state, std::exception_ptr error);

private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        std::string method;
        double due = 0.0;
        uint64_t frame = 0;
        bool cancelled = false;
    };

    bool Ready(const RoutineState& state) const;
    void Resume(RoutineState& state);
    void RunDelayedCalls();
    void Sweep();

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<DelayedCall> delayed_;
    uint64_t nextId_ = 0;
    bool finishedSome_ = false;
};

}  // namespace engine
