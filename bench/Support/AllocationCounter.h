#pragma once

#include <cstdint>

namespace bench {

// Counts every allocation the benchmark program makes through operator new, so a benchmark can
// show that a steady frame allocates nothing.
class AllocationCounter {
public:
    static uint64_t count();
};

}  // namespace bench
