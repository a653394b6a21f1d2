#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Ref.h"

namespace engine {

class Behaviour;
class Scheduler;

// Which clock or condition a suspended routine waits on.
enum class WaitKind : uint8_t { None, NextFrame, ScaledTime, RealTime, Until, EndOfFrame };

// One started routine as the scheduler keeps it. What the wait pass reads for every routine fills
// one cache line, and the scheduler keeps these lines side by side, so a pass over thousands of
// waiting routines reads memory in order; the rest is touched only when a routine starts, ends
// or fails.
struct alignas(64) RoutineState {
    struct Details {
        uint64_t id = 0;
        Scheduler* scheduler = nullptr;
        std::coroutine_handle<> top;
        std::function<bool()> condition;
        std::string ownerName;
    };

    std::coroutine_handle<> current;
    uint64_t waitFrame = 0;
    double waitUntil = 0.0;
    Ref<Behaviour> owner;
    WaitKind wait = WaitKind::None;
    bool done = false;
    bool failed = false;
    bool stopped = false;
    std::unique_ptr<Details> details;
};

}  // namespace engine
