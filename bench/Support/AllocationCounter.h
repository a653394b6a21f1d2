#pragma once

#include <cstdint>

namespace bench {

// Counts every allocation the benchmark program makes through operator new, so a benchmark can
// show that a steady frame allocates nothing.
//
// With HOTEL_ALLOC_TRACE set in the environment, a stretch between StartTrace and StopTrace also
// records the call stack of each allocation, on any thread, and StopTrace prints each distinct
// stack with how often it allocated to standard error. Functions with internal linkage print as
// their module and offset, for `addr2line -Cfie`.
class AllocationCounter {
public:
    static uint64_t count();
    static void StartTrace();
    static void StopTrace(const char* title);
};

}  // namespace bench
