#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/RoutineState.h"

namespace engine {

// Routines waiting on one kind of wait, with the frame each joined in. They join mostly in start
// order, as a pass resumes them in that order, so the list is sorted only when one joined out of
// turn (one started during a pass).
class RoutineList {
public:
    void Push(RoutineState& state, uint64_t frame) {
        if (!items_.empty() && state.order < lastOrder_) sorted_ = false;
        if (frame != lastFrame_) {
            lastFrame_ = frame;
            firstOfLastFrame_ = items_.size();
        }
        lastOrder_ = state.order;
        items_.push_back(&state);
    }

    // Moves the routines that joined before `frame` into `out`, in start order; `out`'s storage is
    // reused for the next pushes.
    void TakeBefore(uint64_t frame, std::vector<RoutineState*>& out);
    // Moves every routine into `out`, in start order.
    void TakeAll(std::vector<RoutineState*>& out);
    // Drops the routines that ended or were stopped.
    void RemoveFinished();

    bool empty() const { return items_.empty(); }

private:
    std::vector<RoutineState*> items_;
    uint32_t lastOrder_ = 0;
    uint64_t lastFrame_ = 0;
    size_t firstOfLastFrame_ = 0;
    bool sorted_ = true;
};

}  // namespace engine
