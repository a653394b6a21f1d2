/*
 * Keeps timed waits in a heap ordered by deadline and releases the due ones in start order.
 */
#include "Core/RoutineTimer.h"

#include <algorithm>

namespace engine {

// The standard heap functions put the largest element in front, so the reversed comparison brings
// the earliest deadline there.
bool RoutineTimer::Later(const Entry& a, const Entry& b) { return a.due > b.due; }

void RoutineTimer::Push(RoutineState& state, uint64_t frame) {
    heap_.push_back({state.details->waitUntil, frame, &state});
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

// A wait that began in this frame is over at the earliest in the next one, however short it is.
void RoutineTimer::TakeDue(double now, uint64_t frame, std::vector<RoutineState*>& out) {
    out.clear();
    early_.clear();
    while (!heap_.empty() && heap_.front().due <= now) {
        const Entry& next = heap_.front();
        if (next.frame < frame) {
            out.push_back(next.state);
        } else {
            // Set aside until the loop ends; pushed back at once, a due entry would return to the
            // front and the loop would not finish.
            early_.push_back(next);
        }
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        heap_.pop_back();
    }
    for (const Entry& e : early_) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }
    std::sort(out.begin(), out.end(), StartedBefore);
}

void RoutineTimer::RemoveFinished() {
    const auto removed = std::erase_if(heap_, [](const Entry& e) { return e.state->done || e.state->stopped; });
    // Erasing from the middle breaks the heap order.
    if (removed > 0) std::make_heap(heap_.begin(), heap_.end(), Later);
}

}  // namespace engine
