#pragma once

#include <cstdint>
#include <vector>

#include "Core/RoutineState.h"

namespace engine {

// Routines waiting on one clock, earliest deadline first, so a pass looks only at the ones due.
class RoutineTimer {
public:
    void Push(RoutineState& state, uint64_t frame);
    // Moves every routine due by `now` that began waiting before `frame` into `out`, in start order.
    void TakeDue(double now, uint64_t frame, std::vector<RoutineState*>& out);
    void RemoveFinished();

private:
    struct Entry {
        double due;
        uint64_t frame;
        RoutineState* state;
    };
    static bool Later(const Entry& a, const Entry& b);

    std::vector<Entry> heap_;
    std::vector<Entry> early_;
};

}  // namespace engine
