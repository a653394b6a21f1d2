/*
 * Hands over waiting routines in start order, sorting only when the list is marked unsorted. Items
 * before firstOfLastFrame_ joined in earlier frames than the rest.
 */
#include "Core/RoutineList.h"

#include <algorithm>

namespace engine {

void RoutineList::TakeBefore(uint64_t frame, std::vector<RoutineState*>& out) {
    // Nothing joined in this frame, so the whole list qualifies.
    if (lastFrame_ != frame) {
        TakeAll(out);
        return;
    }
    const auto kept = items_.begin() + std::ptrdiff_t(firstOfLastFrame_);
    out.assign(items_.begin(), kept);
    items_.erase(items_.begin(), kept);
    firstOfLastFrame_ = 0;
    if (sorted_) return;
    std::sort(out.begin(), out.end(), StartedBefore);
    std::sort(items_.begin(), items_.end(), StartedBefore);
    // After sorting, the last item has the highest order, which the next Push compares against.
    if (!items_.empty()) lastOrder_ = items_.back()->order;
    sorted_ = true;
}

void RoutineList::TakeAll(std::vector<RoutineState*>& out) {
    out.clear();
    out.swap(items_);
    if (!sorted_) std::sort(out.begin(), out.end(), StartedBefore);
    sorted_ = true;
    firstOfLastFrame_ = 0;
}

void RoutineList::RemoveFinished() {
    const auto finished = [](const RoutineState* s) { return s->done || s->stopped; };
    const auto firstOfLastFrame = items_.begin() + std::ptrdiff_t(firstOfLastFrame_);
    // Counted before erasing: a boundary of 5 with 2 finished routines ahead of it becomes 3.
    firstOfLastFrame_ -= size_t(std::count_if(items_.begin(), firstOfLastFrame, finished));
    std::erase_if(items_, finished);
}

}  // namespace engine
