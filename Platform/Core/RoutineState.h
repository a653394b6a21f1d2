#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

#include "Core/Ref.h"

namespace engine {

class Behaviour;

// Which clock or condition a suspended routine waits on.
enum class WaitKind : uint8_t { None, NextFrame, ScaledTime, RealTime, Until, EndOfFrame };

// One started routine as the scheduler keeps it. It lives in the promise of the routine's top
// frame, so waking a routine reads only memory its resume touches anyway, and it is kept small
// so that a routine's frame fits one cache line: a frame resuming thousands of routines is bound
// by how many bytes it reads. What is needed only when a routine starts, begins a timed or
// conditional wait, is stopped, ends or fails is in its details, which the scheduler pools.
struct RoutineState {
    struct Details {
        uint64_t id = 0;
        std::coroutine_handle<> top;
        RoutineState* state = nullptr;
        Ref<Behaviour> owner;
        double waitUntil = 0.0;
        std::function<bool()> condition;
        std::string ownerName;
        // The owner's other live routines, a chain the scheduler heads by the owner's slot in the
        // object table; kNoSlot while the routine is in no chain.
        static constexpr uint32_t kNoSlot = UINT32_MAX;
        uint32_t ownerSlot = kNoSlot;
        Details* previousOfOwner = nullptr;
        Details* nextOfOwner = nullptr;
    };

    // The frame suspended innermost; in an awaited routine's frame, its caller.
    std::coroutine_handle<> current;
    // Empty in an awaited routine's frame.
    Details* details = nullptr;
    // Start order among the live routines.
    uint32_t order = 0;
    WaitKind wait = WaitKind::None;
    bool done = false;
    bool failed = false;
    bool stopped = false;
};

// Routines started earlier are resumed earlier within a pass.
inline bool StartedBefore(const RoutineState* a, const RoutineState* b) { return a->order < b->order; }

}  // namespace engine
