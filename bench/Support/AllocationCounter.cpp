/*
 * Replaces the global operator new and delete so that each request for memory raises one counter
 * and, while a trace runs, has its call stack filed in a fixed hash table. The forms of new lead
 * to Reserve or ReserveAligned, which count and record before they take the memory; the forms of
 * delete hand it to free. StartTrace empties the table and turns recording on; StopTrace turns it
 * off before it prints what was gathered.
 */
#include "Support/AllocationCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Relaxed order is enough here: the number stands alone, and no other data is published through
// it.
std::atomic<uint64_t> allocations{0};

// The trace records into fixed storage: an allocation made while recording one would recurse.
constexpr int kDepth = 40;
// Record's own frame and operator new's, into which Allocate is always inlined.
constexpr int kSkipped = 2;
constexpr std::size_t kStacks = 1024;

// One slot of the table. A hash of 0 marks it free, and only the first depth entries of frames are
// filled.
struct Stack {
    uint64_t hash = 0;
    uint64_t count = 0;
    int depth = 0;
    void* frames[kDepth];
};

Stack stacks[kStacks];
std::atomic<bool> tracing{false};
// A spin lock over stacks and unrecorded while threads record. A mutex-like wait is short, as Keep
// only probes and copies.
std::atomic_flag recording = ATOMIC_FLAG_INIT;
uint64_t unrecorded = 0;
// Set while this thread is in Record, so an allocation made by backtrace itself returns at once
// instead of recursing or waiting for a lock its own thread holds.
thread_local bool insideRecord = false;

// Mixes the frame addresses in order, so the same calls in another order give another hash. The
// final | 1 keeps the result from being 0, which would read as a free slot.
uint64_t HashOf(void* const* frames, int depth) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
    return h | 1;
}

// Open addressing with linear probing: a hash of 2049 starts at slot 1 (2049 % 1024) and moves on
// to slot 2 if another stack sits there. Stacks are told apart by hash alone. Slots are not freed
// during a trace, so the first free one proves the stack is new. The caller must hold the
// recording lock.
void Keep(void* const* frames, int depth) {
    const uint64_t hash = HashOf(frames, depth);
    for (std::size_t probe = 0; probe < kStacks; ++probe) {
        Stack& s = stacks[(hash + probe) % kStacks];
        if (s.hash == 0) {
            s.hash = hash;
            s.depth = depth;
            std::copy(frames, frames + depth, s.frames);
        }
        if (s.hash == hash) {
            ++s.count;
            return;
        }
    }
    ++unrecorded;
}

// Must stay out of line: kSkipped counts this function's frame as one of the two to drop.
[[gnu::noinline]] void Record() {
    if (!tracing.load(std::memory_order_relaxed) || insideRecord) return;
    insideRecord = true;
    // Room for the dropped frames too, so at most 42 - 2 = 40 remain, which is what a Stack can
    // hold.
    void* frames[kDepth + kSkipped];
    const int depth = backtrace(frames, kDepth + kSkipped);
    while (recording.test_and_set(std::memory_order_acquire)) {
    }
    if (depth > kSkipped) Keep(frames + kSkipped, depth - kSkipped);
    recording.clear(std::memory_order_release);
    insideRecord = false;
}

// Null when the memory is not there; the throwing forms of new throw then.
[[gnu::always_inline]] inline void* Reserve(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    // A request for 0 bytes takes 1, since malloc(0) may return null and that would pass for a
    // failure.
    return std::malloc(size ? size : 1);
}

[[gnu::always_inline]] inline void* ReserveAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record();
    const auto a = static_cast<std::size_t>(alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc may require: 20 bytes at
    // alignment 16 become 35 / 16 * 16 = 32.
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

[[gnu::always_inline]] inline void* Allocate(std::size_t size) {
    if (void* p = Reserve(size)) return p;
    throw std::bad_alloc();
}

[[gnu::always_inline]] inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (void* p = ReserveAligned(size, alignment)) return p;
    throw std::bad_alloc();
}

void PrintFrame(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        std::fprintf(stderr, "    %p\n", address);
        return;
    }
    // A return address points after its call; the offset names the call's own line.
    const auto offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    // Stays -1 when there is no symbol to demangle, so shown falls back to the raw name or "?".
    int status = -1;
    char* name = info.dli_sname ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status) : nullptr;
    const char* shown = status == 0 ? name : (info.dli_sname ? info.dli_sname : "?");
    std::fprintf(stderr, "    %s +0x%zx  %s\n", info.dli_fname, static_cast<std::size_t>(offset), shown);
    std::free(name);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// The no-throw forms too: the library's own would allocate what this file's delete frees.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Reserve(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Reserve(size); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return ReserveAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return ReserveAligned(size, a);
}
// Memory from malloc and aligned_alloc alike goes back through free, so the size and alignment
// arguments of the other forms are not needed.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace bench {

uint64_t AllocationCounter::count() { return allocations.load(std::memory_order_relaxed); }

void AllocationCounter::StartTrace() {
    if (std::getenv("HOTEL_ALLOC_TRACE") == nullptr) return;
    // The unwinder loads its library on its first use, which allocates: not in the trace.
    void* warm[1];
    backtrace(warm, 1);
    // Cleared before tracing is switched on, or counts from an earlier trace would add to this
    // one.
    std::fill(std::begin(stacks), std::end(stacks), Stack{});
    unrecorded = 0;
    tracing = true;
}

void AllocationCounter::StopTrace(const char* title) {
    // Switching off first keeps the vector below out of the trace; without a running trace nothing
    // is printed.
    if (!tracing.exchange(false)) return;
    std::vector<const Stack*> found;
    for (const Stack& s : stacks) {
        if (s.count != 0) found.push_back(&s);
    }
    std::sort(found.begin(), found.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
    std::fprintf(stderr, "allocations traced in %s: %zu distinct stacks, %llu not recorded (table full)\n", title,
                 found.size(), static_cast<unsigned long long>(unrecorded));
    for (const Stack* s : found) {
        std::fprintf(stderr, "  %llu allocations from\n", static_cast<unsigned long long>(s->count));
        for (int i = 0; i < s->depth; ++i) PrintFrame(s->frames[i]);
    }
}

}  // namespace bench
