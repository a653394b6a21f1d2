#pragma once

#include <cstddef>

namespace engine {

// Where routines' coroutine frames live: carved by size class from large blocks, so the frames of
// many routines of one kind lie side by side and a pass resuming thousands of them reads memory
// in order instead of hopping across the heap. Routines run on the main thread only.
class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
};

}  // namespace engine
